#pragma once

// autoconfig.log as the receiver takes it: every line read through the shared line
// format, the values a receiver cannot take refused, and the selected lines applied.

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "data/AutoconfigFormat.h"
#include "data/RadioLines.h"
#include "receiver/ReceiverConfiguration.h"

namespace dravik::receiver {

// Each line's request; both bounds are always present (0000 for a channel without one).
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
