# Headers nearly every source of a target parses. Each target compiles them
# once instead of once per source, which is most of a clean build's time.
set(PCH_QT_CORE
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString> <QStringList>
    <QVariant> <QtGlobal> <array> <functional> <memory> <optional> <vector>)
set(PCH_QT_SQL <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(PCH_QT_WIDGETS
    <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout> <QHeaderView>
    <QLabel> <QLineEdit> <QPushButton> <QTableWidget> <QVBoxLayout> <QWidget>)
set(PCH_TESTS
    <gtest/gtest.h> <QJsonArray> <QJsonDocument> <QJsonObject> <QTemporaryDir> <QTest>)
