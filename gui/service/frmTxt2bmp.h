#pragma once

#include <QDialog>
#include <QFont>
#include <QHash>
#include <QImage>

#include <functional>

#include "service/FontTool.h"

class QLabel;
class QLineEdit;
class QPushButton;
class ctlListBox;
struct Session;

// The text-to-bitmap tool: renders translated texts into the instrument's
// 16-row glyphs and writes them into the glyph and translation sources. Opened
// modally by whoever needs it (the main window's hidden tool button, the
// language window's "Edit"); it reads the English texts itself.
class frmTxt2bmp : public QDialog {
    Q_OBJECT

  public:
    explicit frmTxt2bmp(Session& session, QWidget* parent = nullptr);

    void OpenFile();
    void AddToFile();
    void GenerateAll();
    void SelectRow(int row);
    void ChangeFontSize(int step);
    void SelectLanguageSlot(int slot);

    const Txt2bmpDocument& document() const { return document_; }
    ctlListBox* list2() const { return list2_; }
    ctlListBox* List1() const { return List1_; }
    QLineEdit* editor() const { return txtUnicode_; }
    QLineEdit* preview() const { return txtPreview_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    const QByteArray& bitmap() const { return bitmap_; }
    const QImage& display() const { return display_; }
    QString sizeText() const;
    const QFont& renderFont() const { return renderFont_; }

    // The file and font choosers; tests answer them without dialogs.
    std::function<QString()> chooseTranslation;
    std::function<bool(QFont&)> chooseFont;

  private:
    void buildControls();
    void layoutControls();
    void applyTexts();
    void fillLists();
    void render();
    void applyTargetFont();
    void applyFont(const QFont& font);
    void onFont();

    Session& session_;
    Txt2bmpDocument document_;
    ctlListBox* list2_ = nullptr;
    ctlListBox* List1_ = nullptr;
    QLineEdit* txtUnicode_ = nullptr;
    QLineEdit* txtPreview_ = nullptr;
    QLineEdit* txtPath_ = nullptr;
    QLabel* lcd_ = nullptr;
    QLabel* lblSize_ = nullptr;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QWidget*> frames_;
    QFont renderFont_;
    QByteArray bitmap_;
    QImage display_;
};
