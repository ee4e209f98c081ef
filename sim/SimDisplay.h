#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// The instrument's 128 × 64 dot display and the screens its keys switch
// between. The image is 8 pages of 128 columns; bit b of a byte is row b of
// its page, counted from the top.
class SimDisplay {
  public:
    enum class Screen { Measurement, Menu, Chart, Printing };
    static constexpr int kColumns = 128;
    static constexpr int kPages = 8;
    static constexpr int kImageSize = kColumns * kPages;

    void pressKey(quint8 code);
    void reset();

    Screen screen() const { return screen_; }
    int selectedItem() const { return selected_; }
    quint8 lastKey() const { return lastKey_; }
    int keyPresses() const { return presses_; }

    // The display image; readings are lines of the measurement screen.
    QByteArray render(const QString& model, const QDateTime& clock,
                      const QStringList& readings) const;

  private:
    Screen screen_ = Screen::Measurement;
    int selected_ = 0;
    quint8 lastKey_ = 0;
    int presses_ = 0;
};
