#pragma once

// A window that takes a new language while it stays open. The main window
// closes open windows that cannot.
class Retranslatable {
  public:
    virtual ~Retranslatable() = default;
    // Sets every caption, label and header again from the text dictionary.
    virtual void retranslate() = 0;
};
