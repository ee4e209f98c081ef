/*
 * Prepares a customer's card and sends it to the instrument's 32-column printer. Options come from
 * the PrintDozoro settings section and card values from the Boilers table. BuildPrintLines lays
 * labels, values, separators and the comment into 41 lines. PrintDozoro adds a header and sends
 * each line as three chunks built by MakePrinterChunk, between a reset and a start chunk.
 */
#include "printing/DozoroPrint.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include "app/AppSettings.h"
#include "app/Cp1250.h"
#include "database/ReportsDatabase.h"
#include "database/SqlDialect.h"
#include "instrument/Capabilities.h"
#include "layouts/PrintoutCodecs.h"
#include "link/Commands.h"
#include "link/Transport.h"
#include "printing/PreviewData.h"
#include "session/Session.h"

namespace {

const char* const kSection = "PrintDozoro";
// Column names in row order; the index matches the label keys of DozoroLabelKeys and the values of
// DozoroCard.
const char* const kFields[kDozoroRows] = {"Customer No", "Organization", "First name",  "Last name",
                                          "Phone",       "Fax",          "Zip code",    "City",
                                          "Address",     "Comment",      "Boiler type", "Power",
                                          "Fuel",        "Fuel flow",    "Temperature"};
// Element 9 is row 10, the boiler type: elements up to it are on by default, and the second
// separator goes before it.
constexpr int kBoilerTypeElement = 9;

QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Example: {27, 255} gives P1 2, P2 27, P3 255 and a payload of 30 zero bytes.
PrinterChunk chunkOf(std::initializer_list<quint8> bytes) {
    QByteArray data;
    for (quint8 b : bytes) {
        data.append(static_cast<char>(b));
    }
    return MakePrinterChunk(data);
}

void sendChunks(Session& session, const QList<PrinterChunk>& chunks) {
    for (const PrinterChunk& c : chunks) {
        SendQuiet(session.link, cmd::PrintChunk(c.p1, c.p2, c.p3, c.payload));
    }
}

}  // namespace

DozoroOptions DozoroOptions::Defaults() {
    DozoroOptions o;
    for (int k = 0; k < kDozoroElements; ++k) {
        // Elements 0 to 9 are shown, each with its value on the label's line except element 8,
        // whose value goes on its own line; elements 10 to 13 are off.
        o.elements[k] = k <= kBoilerTypeElement;
        o.columns[k] = k <= kBoilerTypeElement && k != 8;
    }
    return o;
}

DozoroOptions ReadDozoroOptions(Session& session) {
    DozoroOptions o;
    auto on = [&](const QString& key, const char* def) {
        return ReadIni(session, kSection, key, def).trimmed() == QLatin1String("1");
    };
    bool ok = false;
    const int spacing = ReadIni(session, kSection, "intOdstep", "12").toInt(&ok);
    // A spacing text that is no number falls back to 12.
    o.spacing = ok ? spacing : 12;
    o.identifier = on("chkIdenty", "1");
    for (int i = 0; i < 4; ++i) {
        o.separators[i] = on(QStringLiteral("chkLinia%1").arg(i), "1");
    }
    for (int k = 0; k < kDozoroElements; ++k) {
        // Each element is stored as the pair "element_column": "1_0" shows the element with its
        // value on the next line, and a missing key gives "1_1".
        const QString pair =
            ReadIni(session, kSection, QStringLiteral("chkEle_Kol%1").arg(k), "1_1");
        o.elements[k] = pair.section('_', 0, 0) == QLatin1String("1");
        o.columns[k] = pair.section('_', 1, 1) == QLatin1String("1");
    }
    o.userComment = on("intKoment", "1");
    for (int i = 0; i < kDozoroCommentLines; ++i) {
        o.comment.append(ReadIni(session, kSection, QStringLiteral("txtKoment%1").arg(i), ""));
    }
    const int style = ReadIni(session, kSection, "intIndexLinii", "3").toInt(&ok);
    // A style outside 0 to 5, or one that is no number, falls back to 3.
    o.separatorStyle = ok && style >= 0 && style < kSeparatorStyles ? style : 3;
    return o;
}

void SaveDozoroOptions(Session& session, const DozoroOptions& o) {
    QList<std::pair<QString, QString>> keys = {{"intOdstep", QString::number(o.spacing)},
                                               {"chkIdenty", flag(o.identifier)}};
    for (int i = 0; i < 4; ++i) {
        keys.append({QStringLiteral("chkLinia%1").arg(i), flag(o.separators[i])});
    }
    for (int k = 0; k < kDozoroElements; ++k) {
        keys.append({QStringLiteral("chkEle_Kol%1").arg(k),
                     flag(o.elements[k]) + "_" + flag(o.columns[k])});
    }
    keys.append({"intKoment", flag(o.userComment)});
    for (int i = 0; i < kDozoroCommentLines; ++i) {
        keys.append({QStringLiteral("txtKoment%1").arg(i), o.comment.value(i)});
    }
    keys.append({"intIndexLinii", QString::number(o.separatorStyle)});
    // Keys are written in order, and the first failed write stops the rest, which then keep their
    // stored values.
    for (const auto& [key, value] : keys) {
        if (!SaveIniAlpha(session, kSection, key, value)) {
            return;
        }
    }
}

QStringList DozoroLabelKeys() {
    QStringList keys;
    for (int i = 0; i < kDozoroRows; ++i) {
        // Row i gets the key TxtPMar_ followed by 8 + i in three digits, from TxtPMar_008 for row
        // 0 to TxtPMar_022 for row 14.
        keys.append(QStringLiteral("TxtPMar_%1").arg(8 + i, 3, 10, QChar('0')));
    }
    return keys;
}

DozoroCard ReadDozoroCard(Session& session, int customerNo) {
    DozoroCard card;
    // Fifteen empty values come first, so callers can index the card even when the database or the
    // query fails.
    for (int i = 0; i < kDozoroRows; ++i) {
        card.values.append(QString());
    }
    ReportsDb connection(session);
    if (!connection.isOpen()) {
        ShowNoDatabase(session);
        return card;
    }
    SqlQuery q(connection.db());
    if (!q.prepare(QStringLiteral("SELECT * FROM Boilers WHERE [Customer No]=?"))) {
        return card;
    }
    q.addBindValue(customerNo);
    // A failed query and a missing row both leave found false; only a closed database shows a
    // message.
    if (!q.exec() || !q.next()) {
        return card;
    }
    card.found = true;
    const QSqlRecord r = q.record();
    for (int i = 0; i < kDozoroRows; ++i) {
        const QVariant v = r.value(QString::fromLatin1(kFields[i]));
        card.values[i] = v.isNull() ? QString() : v.toString().trimmed();
    }
    return card;
}

QString DozoroCommentText(const QStringList& stored) {
    QString text;
    for (const QString& line : stored.mid(0, kDozoroCommentLines)) {
        // Only the first four stored lines are taken, and each ends in CR LF, so CutLines starts a
        // new printer line there.
        text += line + "\r\n";
    }
    return text;
}

DozoroComment FitDozoroComment(QString text) {
    DozoroComment c;
    text.truncate(kDozoroCommentLength);
    QList<QString> lines = CutLines(text, kPrinterColumns, kDozoroCommentLines + 1);
    while (!lines.last().isEmpty()) {
        // Chopping ends at the latest when the text is empty, since then every cut line is empty.
        text.chop(3);
        ++c.shortened;
        lines = CutLines(text, kPrinterColumns, kDozoroCommentLines + 1);
    }
    c.text = text;
    c.lines = QStringList(lines.mid(0, kDozoroCommentLines));
    return c;
}

QStringList DozoroCommentLines(const QStringList& stored) {
    return FitDozoroComment(DozoroCommentText(stored)).lines;
}

QString WypelnijSpacjami(const QString& strDoDopelnienia, int intOdlegosc) {
    const qsizetype from = strDoDopelnienia.size();
    // Pads so the value starts after the label, colon and spaces: a 5-character label with spacing
    // 12 gets 8 spaces, putting the value after 5 + 1 + 8 = 14 characters. A label longer than the
    // spacing gets no spaces, and one exactly as long gets one.
    return from > intOdlegosc ? QString() : QString(intOdlegosc - from + 1, ' ');
}

QString FitTo32(QString text) {
    if (text.size() < kPrinterColumns) {
        // Shorter text is padded with NUL characters, and PrintLine32 finds the first of them to
        // count the printed characters.
        text += QString(kPrinterColumns - text.size(), QChar(0));
    }
    return text;
}

QString ReplaceNationalLetters(QString text) {
    static const QString from = QStringLiteral("ĘęÓóĄąŚśŁłŹźŻżĆćŃń");
    static const QString to = QStringLiteral("EeOoAaSsLlZzZzCcNn");
    for (QChar& c : text) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0) {
            // Each letter of from becomes the letter at the same position in to, so Ł becomes L.
            c = to.at(at);
        }
    }
    return text;
}

QString SeparatorStyle(int style) {
    static const QString styles[kSeparatorStyles] = {QStringLiteral("     "), QString(21, '-'),
                                                     QString(21, '='),        QString(21, '_'),
                                                     QString(21, '#'),        QString(21, '"')};
    return styles[qBound(0, style, kSeparatorStyles - 1)];
}

QString SeparatorLine(int style) {
    // Style 0 gives ten spaces; each other style has 21 characters, giving 42 that are cut to 32.
    return (SeparatorStyle(style) + SeparatorStyle(style)).left(kPrinterColumns);
}

QStringList BuildPrintLines(const QStringList& labels, const QStringList& values,
                            const DozoroOptions& o, const QString& commentTitle) {
    QStringList lines;
    for (int i = 0; i < kDozoroLines; ++i) {
        lines.append(kUnusedLine);
    }
    lines[0] = QStringLiteral(" ");
    int n = 1;
    auto add = [&](const QString& line) {
        if (n < kDozoroLines) {
            lines[n++] = line;
        }
    };
    auto separator = [&](int box) {
        if (o.separators[box]) {
            add(SeparatorLine(o.separatorStyle));
        }
    };
    if (o.identifier) {
        // Example: an 11-character label and the number 123 get 30 − 3 − 11 + 1 = 17 spaces, so
        // the number ends in column 32.
        const QString number = values.value(0);
        // A number too long for the line must not push it past the printer's width.
        add((labels.value(0) + ":" + WypelnijSpacjami(labels.value(0), 30 - number.size()) + number)
                .left(kPrinterColumns));
    }
    separator(0);
    for (int k = 0; k < kDozoroElements; ++k) {
        // The second separator comes before the boiler type even when that element is off.
        if (k == kBoilerTypeElement) {
            separator(1);
        }
        if (!o.elements[k]) {
            continue;
        }
        const QString label = labels.value(k + 1);
        // labels and values are offset by one, because their row 0 is the identifier.
        const QString value = values.value(k + 1);
        if (o.columns[k]) {
            add((label + ":" + WypelnijSpacjami(label, o.spacing) + value).left(kPrinterColumns));
        } else {
            add(label + ":");
            add(value.rightJustified(kPrinterColumns, ' ', true));
        }
    }
    separator(2);
    if (o.userComment) {
        add(commentTitle);
        for (const QString& line : o.comment.mid(0, kDozoroCommentLines)) {
            if (!line.isEmpty()) {
                add(line);
            }
        }
    }
    separator(3);
    for (QString& line : lines) {
        // Replacement runs last, so labels, values and the comment all print without national
        // letters.
        line = ReplaceNationalLetters(line);
    }
    return lines;
}

PrinterChunk MakePrinterChunk(const QByteArray& bytes) {
    // Bytes past 32 are dropped and a shorter input is padded with NULs; P2 and P3 carry the first
    // two bytes and the payload carries the other 30.
    const QByteArray data = bytes.left(kPrinterColumns).leftJustified(kPrinterColumns, '\0');
    PrinterChunk c;
    c.p1 = static_cast<quint8>(qMin<qsizetype>(bytes.size(), kPrinterColumns));
    c.p2 = static_cast<quint8>(data.at(0));
    c.p3 = static_cast<quint8>(data.at(1));
    c.payload = data.mid(2);
    return c;
}

QList<PrinterChunk> ResetPrinter() {
    return {chunkOf({27, 255}), MakePrinterChunk({})};
}

QList<PrinterChunk> PrintLine32(const QString& DoWydruku) {
    const QByteArray text = EncodeCp1250(FitTo32(DoWydruku)).left(kPrinterColumns);
    const qsizetype end = text.indexOf('\0');
    PrinterChunk line = MakePrinterChunk(text);
    // MakePrinterChunk sees 32 bytes after the padding, so P1 is set again to the characters
    // before the first NUL; an empty line sends 0.
    line.p1 = static_cast<quint8>(end < 0 ? kPrinterColumns : end);
    return {chunkOf({27, 0, 33, 142}), line, chunkOf({27, 0, 33, 0, 10})};
}

QList<PrinterChunk> StartPrint() {
    return {MakePrinterChunk({})};
}

QStringList DozoroHeader(const Instrument& instrument, const QString& serialNumber) {
    // The first row is the default.
    static const PrintedBrand kBrands[] = {
        {0, "Velkar", "QB-70p"}, {42, "Brightel", "R4300"},   {5, "Brightel", "R4100"},
        {6, "Pyrana", "TR9"},    {44, "Solvan", "QB-70plus"},
    };
    const PrintedBrand found = FindPrintedBrand(kBrands, instrument.type);
    const QString brand = QString::fromLatin1(found.brand);
    const QString model = QString::fromLatin1(found.model);
    QStringList letters;
    for (const QChar c : brand) {
        letters.append(c);
    }
    const QString spaced = letters.join(' ');
    // A six-letter brand spaced out takes 11 characters and gets (32 − 11) / 2 = 10 spaces in
    // front.
    const QString indent((kPrinterColumns - spaced.size()) / 2, ' ');
    const QString modelIndent(Has(instrument, Capability::WideModelIndent) ? 7 : 6, ' ');
    return {indent + spaced, (modelIndent + model + " #" + serialNumber).left(kPrinterColumns)};
}

void PrintDozoro(Session& session, const QStringList& lines) {
    sendChunks(session, ResetPrinter());
    WaitTenths(session.link, 10);
    QStringList out = {QString(kPrinterColumns, '-')};
    out += DozoroHeader(session.instrument, session.instrument.serialNumber);
    out.append(QString(kPrinterColumns, '='));
    for (const QString& line : lines.mid(0, kDozoroShownLines)) {
        if (line != kUnusedLine) {
            out.append(line);
        }
    }
    for (int i = 0; i < 4; ++i) {
        out.append(QStringLiteral(" "));
    }
    for (const QString& line : out) {
        sendChunks(session, PrintLine32(line));
    }
    sendChunks(session, StartPrint());
}
