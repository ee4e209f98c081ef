#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

struct Session;

// Failures in a row, up to the number that ends the polling.
class FailureRun {
  public:
    explicit FailureRun(int limit) : limit_(limit) {}
    // Counts one failure; true when it is the one that reaches the limit.
    bool fail() { return ++count_ >= limit_; }
    void reset() { count_ = 0; }
    int count() const { return count_; }

  private:
    int limit_;
    int count_ = 0;
};

// A key clicked on the remote keypad waits here for the next cycle; a later
// click before it was sent replaces it.
class PendingKey {
  public:
    void press(quint8 code) {
        code_ = code;
        pending_ = true;
        ++clicks_;
    }
    bool pending() const { return pending_; }
    quint8 code() const { return code_; }
    // Identifies the click now pending, so a send can clear only that one.
    quint64 click() const { return clicks_; }
    // Clears the key once it was sent, unless another click came meanwhile.
    void sent(quint64 click) { pending_ = pending_ && click != clicks_; }

  private:
    quint8 code_ = 0;
    bool pending_ = false;
    quint64 clicks_ = 0;
};

// The remote keypad's polling: identify, read the display, send the pending key.
struct KeypadState {
    PendingKey key;
    bool closeRequested = false;
    FailureRun failedReads{3};
    QByteArray display;  // the last image read, 1024 bytes
};

enum class KeypadTick {
    Continue,        // wait for the next tick
    DisplayRead,     // as Continue, with a new display image
    Close,           // closing was requested
    InstrumentLost,  // no answer to identification: off-line
    DisplayLost,     // the third display read in a row failed: off-line, told
};

// One timer tick of the keypad window; every command it sends happens here,
// so key presses and display reads never overlap. The caller draws the
// display when one was read and closes the window on the last three outcomes.
KeypadTick RunKeypadTick(Session& session, KeypadState& state);

// Reads the display image (1024 bytes); empty when unanswered.
QByteArray ReadDisplayImage(Session& session);

// The on-line results' polling: a frame every two seconds, one missed reply
// tolerated.
enum class LivePoll { Received, Missed, Lost, Busy };
class LiveResultsPoller {
  public:
    // Lost: the second miss in a row; the program is off-line and was told.
    LivePoll poll(Session& session);
    const QByteArray& frame() const { return frame_; }

  private:
    FailureRun missed_{2};
    QByteArray frame_;
};

// Reads the live frame: 256 bytes, 320 for the "QB70p" family; empty when
// unanswered.
QByteArray ReadLiveFrame(Session& session);

// Key names for scripts, and the codes they send.
int KeyCodeForName(const QString& name);  // -1 when unknown
QString KeyNameList();
