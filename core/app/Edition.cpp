/*
 * Maps an instrument type code, or failing that the executable's name, to an edition key through
 * kEditions. It maps a brand key to title, splash picture and web site through kBrands.
 * ChooseEdition stores the edition as both EditionKey and BrandKey, then calls ApplyBrandTitle.
 * "Velkar" has no kBrands row, so it always gets the generic title, the first picture and
 * kVelkarWebSite.
 */
#include "app/Edition.h"

#include "session/Session.h"

namespace {

struct EditionRow {
    const char* key;
    const char* nameKey;  // part of the executable's name
    std::initializer_list<int> typeCodes;
};

// Each type code appears in one row only, so EditionForTypeCode's first match is the only match.
const EditionRow kEditions[] = {
    {"Velkar", "VelkarPortable", {3, 4, 20, 21, 40}},
    {"Brightel", "BrightelPortable", {1, 5, 42}},
    {"Zamira", "ZamiraPortable", {43}},
    {"Pyrana", "PyranaPortable", {6}},
    {"Solvan", "SolvanPortable", {44}},
};

struct BrandRow {
    const char* brand;
    const char* title;
    int picture;
    const char* webSite;
};

const BrandRow kBrands[] = {
    {"Zamira", "ZamiraPortable Analyser Software", 3, "https://zamira.example.com"},
    {"Pyrana", "PyranaPortable Analyser Software", 2, "https://pyrana.example.com"},
    {"Brightel", "Brightel Portable Analyser Software", 1, "https://brightel.example.com"},
    {"Halden", "Halden Portable Analyser Software", 0, "https://halden.example.com"},
    {"Solvan", "Solvan Portable Analyser Software", 4, "https://solvan.example.com"},
};
const char* const kVelkarWebSite = "https://velkar.example.com";

const BrandRow* findBrand(const QString& brandKey) {
    for (const BrandRow& row : kBrands) {
        if (brandKey == row.brand) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

QString EditionForTypeCode(quint8 typeCode) {
    for (const EditionRow& row : kEditions) {
        for (int code : row.typeCodes) {
            if (code == typeCode) {
                return row.key;
            }
        }
    }
    return {};
}

QString EditionForExecutableName(const QString& executableName) {
    QString edition;
    for (const EditionRow& row : kEditions) {
        // The case-insensitive substring test keeps scanning, so the last matching row decides.
        if (executableName.contains(row.nameKey, Qt::CaseInsensitive)) {
            edition = row.key;
        }
    }
    return edition;
}

void ChooseEdition(Session& session, quint8 probeTypeCode) {
    const QString edition = probeTypeCode == 0 ? EditionForExecutableName(session.ExecutableName)
                                               : EditionForTypeCode(probeTypeCode);
    // An empty result leaves the session's earlier EditionKey and BrandKey as they were.
    if (!edition.isEmpty()) {
        session.EditionKey = edition;
        session.BrandKey = edition;
    }
    ApplyBrandTitle(session);
}

void ApplyBrandTitle(Session& session) {
    const BrandRow* row = findBrand(session.BrandKey);
    // Any brand without a kBrands row, "Velkar" included, is set to "Velkar" with the generic
    // title.
    if (row == nullptr) {
        session.BrandKey = "Velkar";
        session.TitleText = "Portable Analyser Software";
        return;
    }
    session.TitleText = row->title;
}

QString BrandWebSite(const QString& brandKey) {
    const BrandRow* row = findBrand(brandKey);
    return row == nullptr ? kVelkarWebSite : row->webSite;
}

int SplashPictureIndex(const QString& brandKey) {
    const BrandRow* row = findBrand(brandKey);
    return row == nullptr ? 0 : row->picture;
}

QString MainCaption(const QString& titleText, int major, int minor, int revision) {
    return QString("%1, v. %2.%3.0.%4").arg(titleText).arg(major).arg(minor).arg(revision);
}

QString MainCaption(const QString& titleText) {
    // PROGRAM_VERSION_PATCH fills the revision place after the fixed 0.
    return MainCaption(titleText, PROGRAM_VERSION_MAJOR, PROGRAM_VERSION_MINOR,
                       PROGRAM_VERSION_PATCH);
}
