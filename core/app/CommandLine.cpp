/*
 * Splits the command line into at most four words and sets the two mode flags from any of them.
 * ParseCommandLine clears both flags first, so only the words of the current call count.
 */
#include "app/CommandLine.h"

#include "session/Session.h"

QStringList SplitCommandLine(const QString& commandLine) {
    // Starting with one empty word means an empty line yields four empty words.
    QStringList words{QString()};
    for (QChar c : commandLine.trimmed()) {
        if (c != ' ') {
            words.last().append(c);
        } else if (words.size() == 4) {
            break;
        } else {
            words.append(QString());
        }
    }
    while (words.size() < 4) {
        words.append(QString());
    }
    return words;
}

void ParseCommandLine(Session& session, const QString& commandLine) {
    session.ServiceMode = false;
    session.FactoryMode = false;
    for (const QString& word : SplitCommandLine(commandLine)) {
        if (word.compare("service", Qt::CaseInsensitive) == 0) {
            session.ServiceMode = true;
        } else if (word.compare("factory", Qt::CaseInsensitive) == 0) {
            session.FactoryMode = true;
        }
    }
}
