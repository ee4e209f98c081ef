#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSaveFile>
#include <QString>
#include <QtGlobal>

struct Session;

// Creates the folder (one level) when no folder of that path exists.
void EnsureFolder(const QString& path);
// True when the path exists and is not a folder.
bool FileExists(const QString& path);
// Appends the text and a line end to the file, creating it when missing.
void SaveTextToFile(Session& session, const QString& fileName, const QString& text);
// The eight bits of a byte as "0"/"1", least significant bit first.
QString ByteToBits(quint8 value);

// What a file written whole may replace: nothing yet, or a regular file
// without further hard links. A symbolic link is followed: the file it points
// at is replaced and the link kept, as the user named that file through it.
enum class FileTarget { Replaceable, NotRegular, HardLinked };
FileTarget CheckFileTarget(const QString& path);
// The user's text for a refused target, naming the file.
QString RefusedTargetText(Session& session, FileTarget target, const QString& path);

// Writes a file whole: into a temporary file beside the target, renamed over
// it only after every write and the flush to disk succeeded, so any failure
// keeps the earlier file. Targets CheckFileTarget refuses are left alone.
class WholeFileWriter {
  public:
    explicit WholeFileWriter(const QString& path);
    bool open();
    bool write(QByteArrayView bytes);
    bool commit();
    QString path() const { return file_.fileName(); }
    // Why open refused the path; Replaceable when it did not.
    FileTarget target() const { return target_; }
    // The reason of the first failure in the system's words; empty while none.
    const QString& error() const { return error_; }

  private:
    bool fail(const QString& reason);
    QSaveFile file_;
    FileTarget target_ = FileTarget::Replaceable;
    QString error_;
};

// Writes a whole file through WholeFileWriter. Returns an error description,
// empty on success.
QString WriteFileAtomically(const QString& path, const QByteArray& contents);
// A file the user named, read whole. Only a regular file is read: a pipe
// could block for ever and a device never end. A file larger than the limit
// of its kind is refused rather than held in memory.
struct UserFile {
    enum class Fault { None, Missing, Unreadable, NotRegular, TooLarge };
    Fault fault = Fault::None;
    QByteArray bytes;
    qint64 limit = 0;  // the largest size of this kind of file
    QString error;     // the system's words for Missing and Unreadable
    bool ok() const { return fault == Fault::None; }
};
UserFile ReadUserFile(const QString& path, qint64 maxBytes);
// Why the file was not read, in the user's language: a clause that follows
// the file's name ("it is not a regular file ...").
QString UserFileFaultText(Session& session, const UserFile& file);

// Lets events in until the wall clock's whole second passes start + seconds.
void WaitSeconds(Session& session, int seconds);
// The path with "." + suffix added when its file name has no extension at
// all: a name typed into a save dialog often lacks the one the open dialog lists.
QString WithDefaultSuffix(const QString& path, const QString& suffix);
// Language code of a language or help file: the text between the first "_"
// and the first "." of its name, lower-cased.
QString LanguageCodeFromFileName(const QString& fileName);
