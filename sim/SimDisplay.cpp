#include "SimDisplay.h"

#include <cmath>

namespace {

// A 5 × 7 font, one byte per column, bit 0 at the top.
struct Glyph {
    char ch;
    quint8 columns[5];
};

constexpr Glyph kFont[] = {
    {'0', {0x3E, 0x51, 0x49, 0x45, 0x3E}}, {'1', {0x00, 0x42, 0x7F, 0x40, 0x00}},
    {'2', {0x42, 0x61, 0x51, 0x49, 0x46}}, {'3', {0x21, 0x41, 0x45, 0x4B, 0x31}},
    {'4', {0x18, 0x14, 0x12, 0x7F, 0x10}}, {'5', {0x27, 0x45, 0x45, 0x45, 0x39}},
    {'6', {0x3C, 0x4A, 0x49, 0x49, 0x30}}, {'7', {0x01, 0x71, 0x09, 0x05, 0x03}},
    {'8', {0x36, 0x49, 0x49, 0x49, 0x36}}, {'9', {0x06, 0x49, 0x49, 0x29, 0x1E}},
    {'A', {0x7E, 0x11, 0x11, 0x11, 0x7E}}, {'B', {0x7F, 0x49, 0x49, 0x49, 0x36}},
    {'C', {0x3E, 0x41, 0x41, 0x41, 0x22}}, {'D', {0x7F, 0x41, 0x41, 0x22, 0x1C}},
    {'E', {0x7F, 0x49, 0x49, 0x49, 0x41}}, {'F', {0x7F, 0x09, 0x09, 0x09, 0x01}},
    {'G', {0x3E, 0x41, 0x49, 0x49, 0x7A}}, {'H', {0x7F, 0x08, 0x08, 0x08, 0x7F}},
    {'I', {0x00, 0x41, 0x7F, 0x41, 0x00}}, {'J', {0x20, 0x40, 0x41, 0x3F, 0x01}},
    {'K', {0x7F, 0x08, 0x14, 0x22, 0x41}}, {'L', {0x7F, 0x40, 0x40, 0x40, 0x40}},
    {'M', {0x7F, 0x02, 0x0C, 0x02, 0x7F}}, {'N', {0x7F, 0x04, 0x08, 0x10, 0x7F}},
    {'O', {0x3E, 0x41, 0x41, 0x41, 0x3E}}, {'P', {0x7F, 0x09, 0x09, 0x09, 0x06}},
    {'Q', {0x3E, 0x41, 0x51, 0x21, 0x5E}}, {'R', {0x7F, 0x09, 0x19, 0x29, 0x46}},
    {'S', {0x46, 0x49, 0x49, 0x49, 0x31}}, {'T', {0x01, 0x01, 0x7F, 0x01, 0x01}},
    {'U', {0x3F, 0x40, 0x40, 0x40, 0x3F}}, {'V', {0x1F, 0x20, 0x40, 0x20, 0x1F}},
    {'W', {0x3F, 0x40, 0x38, 0x40, 0x3F}}, {'X', {0x63, 0x14, 0x08, 0x14, 0x63}},
    {'Y', {0x07, 0x08, 0x70, 0x08, 0x07}}, {'Z', {0x61, 0x51, 0x49, 0x45, 0x43}},
    {':', {0x00, 0x36, 0x36, 0x00, 0x00}}, {'.', {0x00, 0x60, 0x60, 0x00, 0x00}},
    {'-', {0x08, 0x08, 0x08, 0x08, 0x08}}, {'/', {0x20, 0x10, 0x08, 0x04, 0x02}},
    {'%', {0x23, 0x13, 0x08, 0x64, 0x62}}, {'[', {0x00, 0x7F, 0x41, 0x41, 0x00}},
    {']', {0x00, 0x41, 0x41, 0x7F, 0x00}},
};

const quint8* glyph(QChar ch) {
    const char c = ch.toUpper().toLatin1();
    for (const Glyph& g : kFont) {
        if (g.ch == c) {
            return g.columns;
        }
    }
    return nullptr;  // blank
}

const char* const kMenuItems[] = {"MEASUREMENT", "REPORTS", "SETTINGS", "CLOCK", "PRINTER"};
constexpr int kMenuSize = 5;

class Canvas {
  public:
    Canvas() : image_(SimDisplay::kImageSize, '\0') {}

    // Text on one page (8 rows), 6 columns a character; inverted draws a bar.
    void text(int page, int column, const QString& s, bool inverted = false) {
        if (inverted) {
            for (int c = 0; c < SimDisplay::kColumns; ++c) {
                set(page, c, 0xFF);
            }
        }
        for (QChar ch : s) {
            const quint8* columns = glyph(ch);
            for (int i = 0; i < 5 && columns != nullptr; ++i) {
                set(page, column + i, inverted ? quint8(~columns[i]) : columns[i]);
            }
            column += 6;
        }
    }
    void line(int page, quint8 pattern) {
        for (int c = 0; c < SimDisplay::kColumns; ++c) {
            set(page, c, pattern);
        }
    }
    void dot(int column, int row) {
        if (column >= 0 && column < SimDisplay::kColumns && row >= 0 && row < 64) {
            char& b = image_[(row / 8) * SimDisplay::kColumns + column];
            b = static_cast<char>(static_cast<quint8>(b) | (1u << (row % 8)));
        }
    }
    QByteArray image() const { return image_; }

  private:
    void set(int page, int column, quint8 bits) {
        if (column >= 0 && column < SimDisplay::kColumns) {
            image_[page * SimDisplay::kColumns + column] = static_cast<char>(bits);
        }
    }
    QByteArray image_;
};

}  // namespace

void SimDisplay::pressKey(quint8 code) {
    lastKey_ = code;
    ++presses_;
    switch (code) {
        case 32:
            screen_ = Screen::Menu;
            break;
        case 2:
            screen_ = Screen::Chart;
            break;
        case 16:
            screen_ = Screen::Printing;
            break;
        case 4:
            selected_ = (selected_ + kMenuSize - 1) % kMenuSize;
            break;
        case 8:
            selected_ = (selected_ + 1) % kMenuSize;
            break;
        case 128:
            screen_ = screen_ == Screen::Menu && selected_ == 0 ? Screen::Measurement : screen_;
            break;
        default:  // soft keys 1 and 64 leave to the measurement screen
            screen_ = Screen::Measurement;
            break;
    }
}

void SimDisplay::reset() {
    *this = SimDisplay();
}

QByteArray SimDisplay::render(const QString& model, const QDateTime& clock,
                              const QStringList& readings) const {
    Canvas canvas;
    canvas.text(0, 0, model.left(11));
    canvas.text(0, 80, clock.toString("hh:mm:ss"));
    canvas.line(1, 0x01);
    switch (screen_) {
        case Screen::Measurement:
            for (int i = 0; i < readings.size() && i < 5; ++i) {
                canvas.text(2 + i, 0, readings.at(i));
            }
            break;
        case Screen::Menu:
            for (int i = 0; i < kMenuSize; ++i) {
                canvas.text(2 + i, 0, QString::fromLatin1(kMenuItems[i]), i == selected_);
            }
            break;
        case Screen::Chart:
            for (int c = 0; c < kColumns; ++c) {
                const double phase = (c + clock.time().second() * 4) / 10.0;
                canvas.dot(c, 36 + static_cast<int>(std::lround(12 * std::sin(phase))));
            }
            break;
        case Screen::Printing:
            canvas.text(4, 30, QStringLiteral("PRINTING..."));
            break;
    }
    canvas.text(7, 0, QStringLiteral("MENU"));
    canvas.text(7, 52, QStringLiteral("OK"));
    canvas.text(7, 98, QStringLiteral("ESC"));
    return canvas.image();
}
