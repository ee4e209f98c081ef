#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

class QLabel;
class QPushButton;
struct Session;

// The flash window: reads the instrument's image as it opens, saves it to a
// file, reads a file and sends its image back to the instrument.
class frmFlashEE : public QDialog {
    Q_OBJECT

  public:
    explicit frmFlashEE(Session& session, QWidget* parent = nullptr);

    QLabel* label(const QString& name) const { return labels_.value(name); }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }

    // Reads the image; the constructor leaves it to the opener, so that
    // the window is on screen while it reads.
    void CzytajFlashEE();
    void SaveToFile();
    void ReadFromFile();
    void SendToAnalyzer();

    // The file dialogs; tests answer them instead. An empty name cancels.
    std::function<QString(const QString& suggestedPath)> chooseSaveFile;
    std::function<QString(const QString& suggestedPath)> chooseOpenFile;

  private:
    void applyTexts();
    void enableSend();

    Session& session_;
    int RozmiarPamieci_ = 0;
    bool holdsImage_ = false;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
};
