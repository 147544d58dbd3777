#include "ui/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

// The window's own translation for `language`: its texts in English for
// "en", its messages in Chinese for "zh_TW".
QString OwnTranslation(const std::string& language) { return QString("hsi-demo_%1").arg(QString::fromStdString(language)); }

// Loaded and kept for the program's life: the application only refers to them.
void Install(const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;  // Qt's own may be missing (qt6-translations-l10n): its texts stay in English
}

}  // namespace

// Outside any namespace: the resources' initializer is declared where it is used.
static void BuiltIn() { Q_INIT_RESOURCE(hsi_translations); }

bool SpeaksLanguage(const std::string& language) { return language == "zh_TW" || language == "en"; }

void UseLanguage(const std::string& language)
{
    BuiltIn();
    // Qt's own texts are English already.
    if (language == "zh_TW") Install("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    Install(OwnTranslation(language), ":/translations");
}

QString TranslatedNow(const std::string& language, const char* context, const char* source)
{
    BuiltIn();
    QTranslator translator;
    if (translator.load(OwnTranslation(language), ":/translations")) {
        const QString text = translator.translate(context, source);
        if (!text.isEmpty()) return text;
    }
    return QString::fromUtf8(source);
}
