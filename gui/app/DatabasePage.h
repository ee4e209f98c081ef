#pragma once

#include <QWidget>

#include <optional>

#include "database/DatabaseUrl.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Session;

// The settings page that chooses the reports database: the data folder's
// qb70.db or a company server by its URL, with a button that tries the server.
class DatabasePage : public QWidget {
    Q_OBJECT

  public:
    explicit DatabasePage(Session& session, QWidget* parent = nullptr);

    QLineEdit* urlField() const { return url_; }
    QRadioButton* serverChoice() const { return server_; }
    QLabel* resultLabel() const { return result_; }

    void testConnection();
    // Takes the choice for this run and the next start; false (with the reason
    // shown on the page) when the URL is refused.
    bool apply();
    bool changed() const;
    void applyTexts();

  private:
    // The server's URL typed on the page; nothing, with the reason shown, when it cannot be used.
    std::optional<DatabaseUrl> typedServer();

    Session& session_;
    QRadioButton* file_;
    QRadioButton* server_;
    QLineEdit* url_;
    QPushButton* test_;
    QLabel* result_;
    QLabel* note_;
};
