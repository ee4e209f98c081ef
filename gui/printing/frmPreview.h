#pragma once

#include <QDialog>
#include <QHash>
#include <QImage>

#include "printing/PreviewData.h"
#include "printing/PreviewPage.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QScrollArea;
struct Session;

// The printed page of one stored report: drawn at true size, shown zoomed,
// printed on a chosen printer or saved as PDF through the same drawing.
class frmPreview : public QDialog {
    Q_OBJECT

  public:
    frmPreview(Session& session, qint64 reportKey, QWidget* parent = nullptr);

    // Result rows the page has room for, minus one.
    int intAvailableLine() const { return AvailableLines(sections_, data_); }
    const PageDrawing& page() const { return page_; }
    const PreviewData& data() const { return data_; }
    QCheckBox* box(const QString& name) const { return boxes_.value(name); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QComboBox* zoomList() const { return Combo1_; }
    // The picture as shown, zoom applied.
    QImage picture() const { return shown_; }

    // Draws the page on the preview (false) or on the printer (true).
    void Wydruk(bool bolWyslijWydrukNaDrukarke);
    bool saveAsPdf(const QString& path);

  protected:
    void done(int result) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* buildStyle();
    QWidget* buildContents();
    QWidget* buildButtons();
    QCheckBox* addBox(const QString& name, const QString& text, bool on);
    QPushButton* addButton(const QString& name, const QString& text);
    void readBoxes();
    void applyZoom();
    void nextZoom();
    void reportData();
    void printPage();
    void askPdf();
    QString T(const char* key) const;

    Session& session_;
    qint64 key_;
    PreviewData data_;
    PreviewSections sections_;
    PageDrawing page_;
    QImage shown_;
    QHash<QString, QCheckBox*> boxes_;
    QHash<QString, QPushButton*> buttons_;
    QComboBox* Combo1_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QLabel* picture_ = nullptr;
    bool loaded_ = false;
    bool warningPending_ = false;
};
