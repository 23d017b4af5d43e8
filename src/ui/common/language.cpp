// The language of the windows and the translators that give it.
#include "ui/common/language.h"

#include "ui/common/programsettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace karvio::language {

namespace {

const QString SettingKey = QStringLiteral("language");
// Marks the translators this module installed, so that a new choice (a test
// switching languages) replaces them.
const char *const TranslatorMark = "karvio-translator";

QString installedCode = Untranslated;

bool knownTranslation(const QString &code)
{
    return code == Finnish || code == English;
}

// Loads `file` from the program's resources into a translator of the
// application; false when it is not there.
bool installFile(const QString &file)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    translator->setObjectName(QLatin1String(TranslatorMark));
    if (!translator->load(file)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

// Takes out every translator this module installed.
void removeInstalled()
{
    const QList<QTranslator *> old = QCoreApplication::instance()->findChildren<QTranslator *>(
        QLatin1String(TranslatorMark), Qt::FindDirectChildrenOnly);
    for (QTranslator *translator : old) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installedCode = Untranslated;
}

} // namespace

QStringList translated()
{
    return {Finnish, English};
}

QString storedChoice()
{
    const QString code = programSettings()->value(SettingKey).toString();
    return knownTranslation(code) ? code : QString();
}

void storeChoice(const QString &code)
{
    if (knownTranslation(code))
        programSettings()->setValue(SettingKey, code);
    else
        programSettings()->remove(SettingKey);
}

QString systemLanguage(const QStringList &uiLanguages)
{
    for (const QString &tag : uiLanguages) {
        const QString primary = tag.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0);
        if (primary.compare(Finnish, Qt::CaseInsensitive) == 0)
            return Finnish;
        if (primary.compare(English, Qt::CaseInsensitive) == 0)
            return English;
    }
    return English;
}

QString current()
{
    const QString forced = qEnvironmentVariable("KARVIO_LANG").trimmed();
    if (forced == Untranslated || knownTranslation(forced))
        return forced;
    const QString stored = storedChoice();
    if (!stored.isEmpty())
        return stored;
    return systemLanguage(QLocale::system().uiLanguages());
}

bool install(const QString &code)
{
    if (!QCoreApplication::instance())
        return false;
    removeInstalled();
    if (!knownTranslation(code))
        return code == Untranslated;
    // Qt's own texts first: the program's translation, installed last, is
    // asked first. Without Qt's, its dialogs keep their English.
    if (code == Finnish)
        installFile(QStringLiteral(":/i18n/qtbase_fi.qm"));
    if (!installFile(QStringLiteral(":/i18n/karvio_%1.qm").arg(code))) {
        removeInstalled();
        return false;
    }
    installedCode = code;
    return true;
}

QString installed()
{
    return installedCode;
}

} // namespace karvio::language
