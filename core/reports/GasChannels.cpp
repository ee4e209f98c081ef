/*
 * Turns report columns of the third and fourth sensor channels into display names built from the
 * sensor name a report carries, falling back to NO or SO2. kChannelColumns pairs each column with
 * its channel and the ending appended to the gas name.
 */
#include "reports/GasChannels.h"

#include <QLatin1String>

namespace {

enum class Channel { Third, Fourth };

struct ChannelColumn {
    const char* column;
    Channel channel;
    const char* ending;
};

const ChannelColumn kChannelColumns[] = {
    {"V_NO", Channel::Third, ""},   {"NOu", Channel::Third, "u"},
    {"NOm", Channel::Third, "m"},   {"NOrel", Channel::Third, "rel"},
    {"XXX", Channel::Fourth, ""},   {"XXXu", Channel::Fourth, "u"},
    {"XXXm", Channel::Fourth, "m"}, {"XXXrel", Channel::Fourth, "rel"},
};

}  // namespace

QString GasNameOr(const QString& sensorName, const QString& standard) {
    const QString name = sensorName.trimmed();
    // The name is trimmed first, so blanks or a padded "---" also fall back.
    return name.isEmpty() || name == QLatin1String("---") ? standard : name;
}

QString GasColumnName(const QString& column, const QString& sensorIII, const QString& sensorXXX) {
    for (const ChannelColumn& c : kChannelColumns) {
        if (column == QLatin1String(c.column)) {
            const QString gas = c.channel == Channel::Third
                                    ? GasNameOr(sensorIII, QStringLiteral("NO"))
                                    : GasNameOr(sensorXXX, QStringLiteral("SO2"));
            // For example, XXXrel with sensor "H2S " gives "H2Srel".
            return gas + QLatin1String(c.ending);
        }
    }
    return {};
}
