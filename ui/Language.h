#pragma once
#include <QString>

#include <string>

// The window's language: Traditional Chinese, the default whatever the
// system's locale, or English ("en").

// The languages the window speaks, as --lang takes them.
inline constexpr const char* WindowLanguages = "zh_TW, en";
bool SpeaksLanguage(const std::string& language);

// Installs the translations of the program's texts and messages and Qt's
// own (dialogs, buttons) from Qt's translations folder. Call once, after
// the application object is made, with a language the window speaks.
void UseLanguage(const std::string& language);

// One of the program's texts in `language` at once, before there is an
// application to install translations in (the command line's usage).
QString TranslatedNow(const std::string& language, const char* context, const char* source);
