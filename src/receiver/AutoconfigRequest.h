#pragma once

// autoconfig.log as the receiver reads it: 16 lines of fixed-width fields, line k for
// channel slot k, and a "*" in column 3 where the viewer asks the channel to change.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/RadioLines.h"
#include "receiver/ReceiverConfiguration.h"

namespace dravik::receiver {

inline constexpr int autoconfigLines = 16;

// One line of autoconfig.log.
struct ChannelRequest {
    bool selected = false;
    int configValue = 0;
    int channelNumber = 0;
    int sensorId = 0;
    int period = 0;
    int unitCode = 0;
    int decimalCode = 0;
    int lowerBound = 0;
    int upperBound = 0;
};

struct AutoconfigRead {
    std::vector<ChannelRequest> channels;  // one per line when read
    QString error;                         // why the file cannot be applied
};
AutoconfigRead readAutoconfig(const RadioLines &lines);

// Applies the selected lines to the channels they name; slots beyond the receiver's
// channels are ignored. A bound changes only where the channel has one. The channel
// numbered `refuseChannel` (from 1) keeps its transmission period. Returns one text per
// channel that changed (or refused), saying what happened.
QStringList applyRequest(const std::vector<ChannelRequest> &request, ReceiverConfiguration &config,
                         std::optional<int> refuseChannel);

}  // namespace dravik::receiver
