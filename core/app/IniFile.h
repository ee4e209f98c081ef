#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A private-profile ("INI") file with the rules the program has always relied
// on: case-insensitive sections and keys, values read up to 254 characters,
// NUL characters removed on write, defaults for absent keys. A write changes
// only its own line; comments, blank lines and other keys stay as they were.
class IniFile {
  public:
    static constexpr int kMaxValueLength = 254;

    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // Throws IniError when the file exists but cannot be read.
    QString read(const QString& section, const QString& key, const QString& defaultValue) const;
    // Creates the file on first write; written to a temporary file and renamed.
    // Throws IniError on failure.
    void write(const QString& section, const QString& key, const QString& value) const;

  private:
    QStringList readLines() const;
    QString path_;
};

// The lines of an INI file's contents, as IniFile reads them.
QStringList IniLines(const QByteArray& contents);
// A key's value among such lines, by the rules of IniFile::read.
QString IniValue(const QStringList& lines, const QString& section, const QString& key,
                 const QString& defaultValue);

// The keys of a section among such lines, in file order.
QStringList IniKeys(const QStringList& lines, const QString& section);

struct IniError {
    int number;
    QString description;
};

// One access to one key, in the shape the windows use: set the properties,
// then read or write Value.
class clsIniFiles {
  public:
    QString Path;
    QString Section;
    QString Key;
    QString Default;

    QString Value() const { return IniFile(Path).read(Section, Key, Default); }
    void SetValue(const QString& value) const { IniFile(Path).write(Section, Key, value); }
};
