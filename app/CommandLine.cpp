/*
 * Turns the words after the program's name into a CommandLine by parsing them with Qt's
 * QCommandLineParser, and builds the usage text in a given language. ReadCommandLine settles a
 * parse error first, then --help, then --version, and checks the language only after those. A bad
 * --lang therefore does not stop --help or --version from answering. The language is recorded
 * before either answer, so each can be shown in it.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QStringList>

#include "ui/Language.h"

namespace {

struct Options {
    QCommandLineOption help{{"h", "help"}};
    QCommandLineOption version{{"v", "version"}};
    QCommandLineOption lang{"lang", "", "LANG"};
};

}  // namespace

CommandLine ReadCommandLine(const std::vector<std::string>& args)
{
    // The parser takes its first word as the program's name, so one is put in front of the
    // arguments, which start after the name.
    QStringList words{"hsi-demo"};
    for (const std::string& a : args) words << QString::fromStdString(a);
    Options o;
    QCommandLineParser parser;
    // In this mode a single dash starts a long option, so "-lang en" reads as --lang, and "-hv" is
    // one unknown option rather than -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({o.help, o.version, o.lang});
    CommandLine line;
    // parse, unlike process, neither prints nor exits; an unknown option or a --lang without its
    // value ends here as a UsageError carrying the parser's text.
    if (!parser.parse(words)) {
        line.action = CommandLine::UsageError;
        line.error = parser.errorText().toStdString();
        return line;
    }
    if (parser.isSet(o.lang)) line.language = parser.value(o.lang).toStdString();
    if (parser.isSet(o.help)) {
        line.action = CommandLine::Help;
        return line;
    }
    if (parser.isSet(o.version)) {
        line.action = CommandLine::Version;
        return line;
    }
    // Only the Run path checks the language; the message lists WindowLanguages and quotes what was
    // given.
    if (!SpeaksLanguage(line.language)) {
        line.action = CommandLine::UsageError;
        line.error = "--lang takes one of " + std::string(WindowLanguages) + ", not \"" + line.language + "\"";
        return line;
    }
    for (const QString& file : parser.positionalArguments()) line.files.push_back(file.toStdString());
    return line;
}

std::string Usage(const std::string& language)
{
    // Each call looks up source in the "CommandLine" translation context for the language passed
    // in, and returns it as a std::string.
    const auto text = [&](const char* source) { return TranslatedNow(language, "CommandLine", source).toStdString(); };
    // QT_TRANSLATE_NOOP only marks the Traditional Chinese text for extraction and passes it
    // through unchanged, so that text is both the lookup key and what shows when no translation is
    // found.
    return text(QT_TRANSLATE_NOOP("CommandLine", "用法：hsi-demo [--lang LANG] [FILE]\n"
                                                  "以 HSI 色彩模型（色相、飽和度、強度）檢視圖片的視窗。\n"
                                                  "  FILE         視窗開啟後就開啟這個圖片檔（如同拖放到視窗上）\n"
                                                  "  --lang LANG  視窗的語言：zh_TW（預設）或 en\n"
                                                  "  --help       顯示這段說明後結束\n"
                                                  "  --version    顯示版本後結束\n"
                                                  "hsi-cli 從命令列執行相同的命令。\n"));
}
