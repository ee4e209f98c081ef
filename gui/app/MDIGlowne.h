#pragma once

#include <QDesktopServices>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QUrl>
#include <functional>

class QLabel;
class QMdiArea;
class QProgressBar;
class QToolBar;
struct Session;

// The main window: a multiple-document frame with the menus, the toolbar and
// the six status-bar panels.
class MDIGlowne : public QMainWindow {
    Q_OBJECT

  public:
    explicit MDIGlowne(Session& session, QWidget* parent = nullptr);

    void ApplyMenuVisibility();
    void ApplyMainTexts();
    // After a language change: the open windows take the new texts, or are
    // closed with a note when they cannot. `except` is the settings dialog.
    void RetranslateOpenWindows(const QWidget* except);
    void ShowStatus(const QString& text) { setPanelText(2, text); }
    // The database the program works on, at the right of the status bar.
    void ShowDatabaseInUse();
    QString databaseInUse() const;

    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;
    void setConnectionPicture(const QString& key);
    QString connectionPicture() const { return connectionPicture_; }
    void setProgress(int value, int maximum);

    // Menu items by their names ("mnuReconnect", ...), toolbar buttons by key ("Restart", ...).
    QAction* menuAction(const QString& name) const { return menus_.value(name); }
    QAction* toolAction(const QString& key) const { return tools_.value(key); }
    QMdiArea* mdiArea() const { return mdi_; }

    // Runs the start-up sequence again; set by whoever started the program.
    std::function<void()> restartProgram;
    // Shows a page in the system browser; tests look at the address instead.
    std::function<bool(const QUrl&)> openUrl = [](const QUrl& url) {
        return QDesktopServices::openUrl(url);
    };

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void createMenus();
    void createToolBar();
    void createStatusBar();
    void connectCommands();
    QAction* addMenuItem(QMenu* menu, const QString& name);

    // A menu item and/or a toolbar button (empty: none) and what they do.
    struct Command {
        const char* menu;
        const char* tool;
        std::function<void()> run;
    };
    QList<Command> commands();
    enum class AfterClose { Nothing, RestartIfDropped };
    // The one way to a window that works on the instrument: make sure we are
    // on-line, read what it shows (`read` may be null), show it, and start
    // again if the line dropped meanwhile.
    std::function<void()> online(bool (*read)(Session&), AfterClose after,
                                 std::function<void()> show);
    template <typename Window>
    std::function<void()> modal();
    // The gas analyser's window or the pressure meter's.
    template <typename Gas, typename Pressure>
    std::function<void()> gasOrPressure();

    void onRestartTool();
    void onReports();
    void onCustomers();
    void onFuels();
    void onSettings();
    void onServiceMode();
    void onQuit();
    void onHelp();
    void showLanguageWindow();
    void showFlashWindow();
    void onClearUserData();
    void openSettingsDialog();

    Session& session_;
    QMdiArea* mdi_;
    QToolBar* toolBar_ = nullptr;
    QHash<QString, QMenu*> topMenus_;
    QHash<QString, QAction*> menus_;
    QHash<QString, QAction*> tools_;
    QLabel* connectionIcon_ = nullptr;
    QLabel* panels_[7] = {};
    QLabel* databasePanel_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QString connectionPicture_;
    bool quitting_ = false;
    bool resultsLargeLayout_ = false;  // the results window's layout, kept for the run
};
