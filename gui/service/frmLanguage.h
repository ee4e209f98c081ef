#pragma once

#include <QDialog>
#include <QHash>

#include <functional>

#include "service/LanguageUpload.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;
class QGroupBox;
struct Session;

// The language of the instrument: sends a language source into the
// replaceable slot, and loads or removes an Asian character set.
class frmLanguage : public QDialog {
    Q_OBJECT

  public:
    explicit frmLanguage(Session& session, QWidget* parent = nullptr);

    QListWidget* list() const { return List1_; }
    QPushButton* button(const QString& name) const { return buttons_.value(name); }
    QLabel* label(const QString& name) const { return labels_.value(name); }
    QTabWidget* tabs() const { return tabs_; }

    void ReadLanguageState();
    void SendLanguage();
    void LoadAsianSet();
    void DeleteAsianSet();

    // The glyph source to load; empty when nothing was chosen. Tests replace it.
    std::function<QString(const QString& folder)> chooseGlyphFile;
    // Connects again after the restart took the link down; set by the main window.
    std::function<void()> reconnect;

  Q_SIGNALS:
    // "Edit": the font tool is to open on the language sources of this folder.
    void editRequested(const QString& languageFolder);

  protected:
    void reject() override;

  private:
    QWidget* languagePage();
    QWidget* asianPage();
    void applyTexts();
    void fillList();

    Session& session_;
    QTabWidget* tabs_ = nullptr;
    QListWidget* List1_ = nullptr;
    QHash<QString, QLabel*> labels_;
    QHash<QString, QPushButton*> buttons_;
    QHash<QString, QGroupBox*> frames_;
    QList<LanguageSourceRow> rows_;
    LanguageState state_;
    bool sending_ = false;
};
