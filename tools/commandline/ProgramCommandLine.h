#pragma once
// The command-line conventions the plant's programs share, over QCommandLineParser: --help and
// --version print on standard output and end the program with status 0; a usage error is one
// line on standard error naming the fault, and status 2; "--name value" and "--name=value" are
// the same. Everything is checked before any application object or window system exists, in the
// program's language (ProgramLanguage.h), which must be chosen before the texts are made.
// Output that cannot be written to standard output ends the program with status 1.
#include <QCommandLineParser>
#include <QString>
#include <optional>

namespace commandline {

// A fault in the command line: the program prints "<program>: <message>" and ends with status 2.
struct UsageError {
    QString message;
};

// The value of the option `name` in argv as given, byte for byte; the last one before "--" counts.
QByteArray rawOptionValue(int argc, char* argv[], const QString& name);

class ProgramCommandLine {
public:
    // `description` heads the --help text; the options are added to parser() before parse().
    ProgramCommandLine(const char* program, const QString& description);

    QCommandLineParser& parser() { return parser_; }

    // Parses argv. Returns the status to end with when the program has nothing more to do
    // (--help, --version, a usage error: each already printed), otherwise nothing.
    std::optional<int> parse(int argc, char* argv[]);

    // The value of the option as given, byte for byte: a file name that is not valid text keeps
    // its bytes. The last one given before "--" counts, as with QCommandLineParser.
    QByteArray rawValue(const QString& name) const;

    // Writes `shown` (cut to its length) over every argument that is `value`, alone or after
    // "--name=", in the program's own argument list, which the process list shows to every user
    // of the machine: a password given there is in sight only until the program has started.
    void hideFromProcessList(const QByteArray& value, const QByteArray& shown);

    // Prints the usage error's line and returns the status 2 to end with.
    int usageError(const QString& message) const;

private:
    const char* program_;
    int argc_ = 0;
    char** argv_ = nullptr;
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption helpAll_;
    QCommandLineOption version_;
};

}  // namespace commandline
