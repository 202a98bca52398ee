/*
 * Stores what the progress window shows; each setter, show, close and cancel emits changed, after
 * which listeners reread the state through the getters. show logs the caption current at that
 * moment.
 */
#include "common/ProgressState.h"

namespace dravik {

void ProgressState::setCaption(const QString &caption) {
    caption_ = caption;
    emit changed();
}

void ProgressState::show() {
    open_ = true;
    // Logged per show, so setting the caption while open adds nothing.
    shown_.append(caption_);
    emit changed();
}

void ProgressState::close() {
    open_ = false;
    emit changed();
}

void ProgressState::setBarVisible(bool visible) {
    barVisible_ = visible;
    emit changed();
}

void ProgressState::setBarRange(int minimum, int maximum) {
    barMin_ = minimum;
    barMax_ = maximum;
    emit changed();
}

void ProgressState::setBarPosition(int position) {
    barPos_ = position;
    emit changed();
}

void ProgressState::setTimeText(const QString &text) {
    timeText_ = text;
    emit changed();
}

void ProgressState::setTimeVisible(bool visible) {
    timeVisible_ = visible;
    emit changed();
}

void ProgressState::setCancelVisible(bool visible) {
    cancelVisible_ = visible;
    emit changed();
}

void ProgressState::cancel() {
    // Skipped while no hook is installed; calling an empty std::function throws.
    if (stopDeviceWait)
        stopDeviceWait();
    cancelVisible_ = false;
    timeVisible_ = false;
    timeText_.clear();
    open_ = false;
    emit changed();
}

}  // namespace dravik
