/*
 * Reads the language codes stored on the instrument, one memory read per location, into an 11-slot
 * array, and turns the codes into display names through the session's language table. Both the
 * menu list and the pressure-meter list start from this same read. Instruments without the plus
 * capability get the fixed name list instead. Any empty reply ends the read with no result.
 */
#include "settings/LanguageVersions.h"

#include "instrument/Capabilities.h"
#include "lang/Lang.h"
#include "link/Commands.h"
#include "session/Session.h"
#include "settings/MainSettings.h"

namespace {

struct LanguageRead {
    quint8 area;
    quint16 address;
    quint8 blocks;
};

// Where each installed language keeps its code (first byte of the reply).
QList<LanguageRead> languageReads(const Instrument& instrument) {
    // There is one read at area 6, one per area from 13 to 15 or 17, and one at area 22. That
    // makes 5 reads with the Asian font capability and 7 without, so at most 7 slots are filled by
    // reads.
    QList<LanguageRead> reads{{6, 8192, 1}};
    const int lastArea = Has(instrument, Capability::AsianFontAreas) ? 15 : 17;
    for (int area = 13; area <= lastArea; ++area) {
        reads.append({quint8(area), 0, 1});
    }
    reads.append({22, 0, 8});
    return reads;
}

}  // namespace

void DropRepeatedLanguages(LanguageCodes& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i) {
        // The inner loop stops once slot i is emptied. For codes {3, 4, 3}, the third becomes 255
        // and the first stays.
        for (std::size_t j = 0; j < i && codes[i] != kNoLanguage; ++j) {
            if (codes[j] == codes[i]) {
                codes[i] = kNoLanguage;
            }
        }
    }
}

std::optional<LanguageCodes> CzytajWersjeJezykowe(Session& session) {
    LanguageCodes codes;
    codes.fill(kNoLanguage);
    std::size_t next = 0;
    for (const LanguageRead& read : languageReads(session.instrument)) {
        const QByteArray reply = ReadMemory(session.link, read.area, read.blocks, read.address);
        if (reply.isEmpty()) {
            return std::nullopt;
        }
        codes[next++] = quint8(reply.at(0));
    }
    const QByteArray replaceable = ReadMemory(session.link, 6, 1, 14334);
    if (replaceable.isEmpty()) {
        return std::nullopt;
    }
    const quint8 slot = quint8(replaceable.at(0));
    // Only a byte from 34 to 39 goes into slot 5, replacing whatever the reads put there; any
    // other byte leaves the slot as it was.
    if (slot > 33 && slot < 40) {
        codes[5] = slot;
    }
    DropRepeatedLanguages(codes);
    return codes;
}

QStringList LanguageNames(Session& session, const LanguageCodes& codes) {
    if (session.Lang.LanguageTable.isEmpty()) {
        session.Lang.FillLanguageTable();
    }
    QStringList names;
    for (quint8 code : codes) {
        for (const LanguageRow& row : session.Lang.LanguageTable) {
            // An empty slot matches no row, and a code with no row adds no name, so the result can
            // be shorter than the codes.
            if (code != kNoLanguage && row.number == code) {
                names << (row.name.isEmpty() ? row.code : row.name);
            }
        }
    }
    return names;
}

std::optional<QStringList> MenuLanguageEntries(Session& session) {
    if (!Has(session.instrument, Capability::PlusFamily)) {
        return FixedLanguageNames();
    }
    const auto codes = CzytajWersjeJezykowe(session);
    if (!codes) {
        return std::nullopt;
    }
    return LanguageNames(session, *codes);
}

std::optional<QStringList> PressureMeterLanguageEntries(Session& session) {
    if (!Has(session.instrument, Capability::PlusFamily)) {
        return FixedLanguageNames();
    }
    auto codes = CzytajWersjeJezykowe(session);
    if (!codes) {
        return std::nullopt;
    }
    for (quint8& code : *codes) {
        if (code > 5) {
            code = kNoLanguage;
        }
    }
    return LanguageNames(session, *codes);
}
