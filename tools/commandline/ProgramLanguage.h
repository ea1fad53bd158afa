#pragma once
// The plant's programs speak one language per run, the module's numbering: 1 Portuguese,
// 2 Spanish, 3 English. It is chosen once, before the command line is read, from the program's
// --language or the user's locale, and then holds for everything the program prints: its own
// texts (written in English, translated by programs_<lang>.ts), Qt's texts (usage lines, option
// descriptions, XML messages, from Debian's qtbase_<lang>.qm) and the system's error texts
// (strerror, through LC_MESSAGES; English is the C locale's).
#include <QString>

namespace commandline {

// The language of the user's locale: the first of LC_ALL, LC_MESSAGES and LANG that is set,
// Portuguese for pt..., Spanish for es..., English for any other.
int languageOfLocale();

// The language `option` names on the command line ("--option N", "--option=N", before "--"),
// or the locale's when it names none or a value other than 1, 2 or 3 (which the command line's
// parser then refuses, in the locale's language).
int languageOfRun(int argc, char* argv[], const char* option);

// Makes `language` the program's for the rest of the run; called once, before the command
// line's texts are made.
void useLanguage(int language);

// The language in use: the locale's until useLanguage() is called.
int programLanguage();

// The text in the program's language: the program's own translation, else Qt's, else the text as
// written. Works before the application object exists (QCoreApplication::translate does not).
QString programText(const char* context, const char* sourceText, const char* disambiguation = nullptr, int n = -1);

// Hands the language to the application object, once it exists: Qt's texts and the program's
// are asked there before every translator installed earlier (a module's, when called after it
// loaded), and the locale's messages are set again (the application object's constructor reads
// the whole locale from the environment).
void installProgramLanguage();

}  // namespace commandline
