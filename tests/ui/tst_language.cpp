// The windows in Finnish and in English: both translations are complete for
// every text of the sources, every text a window shows comes from the loaded
// translation, the menus' Alt letters do not clash, the language is chosen as
// KARVIO_LANG, the settings and the system say, and what the program writes
// (match files, CSV, report, upload rows) is the same bytes in any language.
#include "model/demomatch.h"
#include "model/disciplines.h"
#include "model/match.h"
#include "model/matchfiles.h"
#include "model/matchheader.h"
#include "output/reportlists.h"
#include "output/uploadrows.h"
#include "ranking/results.h"
#include "scriptedprompts.h"
#include "ui/common/language.h"
#include "ui/common/programsettings.h"
#include "ui/entry/registrationimportdialog.h"
#include "ui/entry/tkilpsyotto.h"
#include "ui/main/historywindow.h"
#include "ui/main/karvioapp.h"
#include "ui/main/tform1.h"
#include "ui/output/printsetupdialog.h"
#include "ui/output/ttulostus.h"
#include "ui/recovery/recoverydialog.h"
#include "ui/recovery/recoverykeeper.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <memory>

using namespace karvio;

namespace {

// One message of a .ts file. finished means it has a non-empty translation without a type
// attribute.
struct Message {
    QString context;
    QString source;
    QString comment;
    QString translation;
    bool finished = false;
};

// The messages of a .ts file; `error` says why it could not be read.
QList<Message> readTs(const QString &path, QString *error)
{
    QFile file(path);
    // On an open failure, the error is set and the list is empty. error must not be null, as it is
    // written without a check.
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<Message> out;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    // Messages with the numerus attribute carry one translation per count form.
    bool numerus = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto name = xml.name();
        // A context's <name> element sets the context of the messages that follow it.
        if (name == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (name == QLatin1String("message")) {
            // Each <message> starts a fresh record that carries the current context.
            message = Message{context, {}, {}, {}, false};
            numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
        } else if (name == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (name == QLatin1String("comment")) {
            message.comment = xml.readElementText();
        } else if (name == QLatin1String("translation")) {
            // Any type attribute, such as one marking the text unfinished, makes the message count
            // as not finished.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            if (numerus) {
                // A count's forms ("%n page", "%n pages"): every one must be
                // there; the last stands for the message in the checks.
                bool allForms = true;
                message.translation.clear();
                // Reads each form in turn; the message's translation ends up as the last form.
                while (xml.readNextStartElement()) {
                    message.translation = xml.readElementText();
                    allForms = allForms && !message.translation.isEmpty();
                }
                message.finished = type.isEmpty() && allForms && !message.translation.isEmpty();
            } else {
                message.translation = xml.readElementText();
                message.finished = type.isEmpty() && !message.translation.isEmpty();
            }
            // A message is listed when its translation is read, so a message with no translation
            // element is never listed.
            out.append(message);
        }
    }
    // On an XML error, the messages read so far are still returned, along with the error.
    if (xml.hasError())
        *error = xml.errorString();
    return out;
}

QString tsFile(const QString &language)
{
    // E.g. "fi" gives the file translations/karvio_fi.ts under the source directory.
    return QStringLiteral(KARVIO_SOURCE_DIR "/translations/karvio_%1.ts").arg(language);
}

QString key(const Message &m)
{
    // Context, source and comment joined by '|' identify a message across the kept and fresh
    // files.
    return m.context + QLatin1Char('|') + m.source + QLatin1Char('|') + m.comment;
}

// %1 ... %99 and %n, as a sorted list.
QStringList placeholders(const QString &text)
{
    // Matches % followed by one or two digits or by n. E.g. "%2 of %1 (%n)" gives ["%1", "%2",
    // "%n"]; sorting lets a translation use them in another order.
    static const QRegularExpression marker(QStringLiteral("%(\\d{1,2}|n)"));
    QStringList out;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        out.append(it.next().captured(0));
    out.sort();
    return out;
}

// What a window may show untranslated: the codes that name disciplines,
// groups, aggregates, lists and classes, the same in every language.
QSet<QString> codes()
{
    QSet<QString> out;
    for (DisciplineIndex d = 1; d <= DisciplineCount; ++d) {
        out.insert(discipline(d).codeText());
        out.insert(discipline(d).captionText());
    }
    for (int g = 0; g < MatchGroupCount; ++g)
        out.insert(QString::fromLatin1(matchGroup(static_cast<MatchGroup>(g)).name));
    for (int a = 0; a < AggregateCount; ++a)
        out.insert(QString::fromLatin1(aggregate(static_cast<Aggregate>(a)).caption));
    for (int g = 0; g < TeamGroupCount; ++g)
        out.insert(QString::fromLatin1(teamGroup(static_cast<TeamGroup>(g)).text));
    for (int n = 1; n <= ReportListCount; ++n) {
        // Team lists are left out of the exempt captions.
        if (reportList(n).kind != ReportListKind::Team)
            out.insert(reportList(n).captionText());
    }
    for (const std::string_view c : {classes::Int, classes::A, classes::B, classes::Master})
        out.insert(QString::fromLatin1(c.data(), qsizetype(c.size())));
    // The aggregate choice, the pistol aggregates' member columns, the shoot-offs.
    for (const char *c : {"C", "P", "P/C", "R", "S", "U", "f1", "f2", "f3", "f4", "f5"})
        out.insert(QString::fromLatin1(c));
    return out;
}

// The texts a translation gives, exactly and as patterns for those with
// placeholders.
class Translated
{
public:
    explicit Translated(const QList<Message> &messages)
    {
        static const QRegularExpression marker(QStringLiteral("%(\\d{1,2}|n)"));
        for (const Message &m : messages) {
            // Unfinished messages give no texts, so a window showing them counts as untranslated.
            if (!m.finished)
                continue;
            m_exact.insert(m.translation);
            if (!m.translation.contains(marker))
                continue;
            QString pattern;
            qsizetype from = 0;
            // Each placeholder becomes ".*" between escaped literal parts. E.g. "Sivu %1 / %2"
            // becomes the anchored pattern "Sivu .* / .*".
            for (auto it = marker.globalMatch(m.translation); it.hasNext();) {
                const QRegularExpressionMatch found = it.next();
                pattern += QRegularExpression::escape(
                               m.translation.mid(from, found.capturedStart() - from)) +
                           QStringLiteral(".*");
                from = found.capturedEnd();
            }
            pattern += QRegularExpression::escape(m.translation.mid(from));
            // With DotMatchesEverything, an argument that spans several lines still matches.
            m_patterns.append(QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                                 QRegularExpression::DotMatchesEverythingOption));
        }
    }

    bool gives(const QString &text) const
    {
        // Exact texts are tried first; the patterns only after.
        if (m_exact.contains(text))
            return true;
        return std::any_of(
            m_patterns.begin(), m_patterns.end(),
            [&text](const QRegularExpression &p) { return p.match(text).hasMatch(); });
    }

private:
    QSet<QString> m_exact;
    QList<QRegularExpression> m_patterns;
};

struct Shown {
    QString where;
    QString text;
};

QString pathOf(const QObject *object)
{
    QStringList names;
    for (const QObject *o = object; o; o = o->parent()) {
        // Unnamed objects stand in the path under their class name.
        names.prepend(o->objectName().isEmpty() ? QString::fromLatin1(o->metaObject()->className())
                                                : o->objectName());
    }
    return names.join(QLatin1Char('/'));
}

// Every text a window shows of its own: titles, labels, buttons, group
// boxes, tabs, column headers, menus and actions, tool tips, placeholders.
// Line edits and lists hold the match's data and are left out.
QList<Shown> shownTexts(QWidget *window)
{
    QList<Shown> out;
    const auto add = [&out](const QObject *where, const QString &text) {
        // Empty texts are skipped, so controls without a title or tool tip add nothing.
        if (!text.isEmpty())
            out.append({pathOf(where), text});
    };
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // The window itself is checked too, not only its children.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        // Only windows have their title checked.
        if (w->isWindow())
            add(w, w->windowTitle());
        add(w, w->toolTip());
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, button->text());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, label->text());
        if (auto *group = qobject_cast<QGroupBox *>(w))
            add(w, group->title());
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            add(w, edit->placeholderText());
        if (auto *bar = qobject_cast<QProgressBar *>(w))
            add(w, bar->format());
        if (auto *tabs = qobject_cast<QTabWidget *>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(w, tabs->tabText(i));
        }
        // Only horizontal headers with a model are read, one text per section.
        if (auto *header = qobject_cast<QHeaderView *>(w);
            header && header->orientation() == Qt::Horizontal && header->model()) {
            for (int s = 0; s < header->count(); ++s)
                add(w, header->model()->headerData(s, Qt::Horizontal).toString());
        }
        if (auto *menu = qobject_cast<QMenu *>(w))
            add(w, menu->title());
        // Every widget's actions are read, so an action shared by several widgets is listed more
        // than once.
        for (const QAction *action : w->actions()) {
            // The recent matches are the paths of files.
            if (action->isSeparator() || action->objectName().startsWith(QLatin1String("Recent")))
                continue;
            add(action, action->text());
        }
    }
    return out;
}

bool hasLetter(const QString &text)
{
    // Texts with no letter at all, such as numbers or punctuation, need no translation.
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
}

// The Alt letter of a menu text, or a null QChar when it has none (or two).
QChar mnemonic(const QString &text)
{
    QChar found;
    int count = 0;
    // The loop stops before the last character, so a trailing & is ignored.
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        // "&&" is a literal ampersand and is skipped.
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        // The letter is lower-cased, so &S and &s count as the same Alt letter. E.g. "Tallenna
        // &nimellä…" gives 'n'.
        found = text[i + 1].toLower();
        ++count;
    }
    // E.g. "&Open &All" has two markers and gives a null QChar, just like "Save..." with none.
    return count == 1 ? found : QChar();
}

// Problems with the Alt letters of a menu's items, and of its submenus'.
void checkMnemonics(const QString &where, const QList<QAction *> &actions, QStringList *problems)
{
    // Letters are checked within one menu level. Each submenu gets its own map through the
    // recursion.
    QHash<QChar, QString> taken;
    for (const QAction *action : actions) {
        // Separators and hidden items are left out.
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QString text = action->text();
        const QChar letter = mnemonic(text);
        if (letter.isNull())
            problems->append(where + QStringLiteral(": \"%1\" has no single Alt letter").arg(text));
        else if (taken.contains(letter))
            problems->append(where + QStringLiteral(": \"%1\" and \"%2\" share Alt+%3")
                                         .arg(taken.value(letter), text, letter));
        else
            taken.insert(letter, text);
        if (action->menu())
            checkMnemonics(where + QStringLiteral(" > ") + text, action->menu()->actions(),
                           problems);
    }
}

QString writeDemo(const QString &folder)
{
    auto match = std::make_unique<Match>();
    makeDemoMatch(*match, {70, 14, 3});
    const QString path = folder + QStringLiteral("/demo.krv");
    QString error;
    // Without the demo file the language comparison has nothing to compare, so the run stops.
    if (!MatchFiles::save(*match, path, matchHeaderLines(*match, false), &error))
        qFatal("cannot write the demo match: %s", qPrintable(error));
    return path;
}

// Runs `act` on the first modal window of type T once it is shown.
template <typename T> void whenModal(std::function<void(T *)> act)
{
    // The timer is parented to the application and named, so cleanup can find and delete one whose
    // dialog never appeared.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QStringLiteral("whenModal"));
    timer->setInterval(10);
    // The timer polls every 10 ms because the code that opens the dialog blocks in its modal loop
    // until the dialog closes.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before acting, so act runs once for the first dialog of type T.
            timer->stop();
            timer->deleteLater();
            act(dialog);
        }
    });
    timer->start();
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unreadable file gives a marker text instead of empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

} // namespace

class TestLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        QApplication::setQuitOnLastWindowClosed(false);
        QLocale::setDefault(QLocale(QLocale::Finnish, QLocale::Finland));
    }
    void cleanup()
    {
        // A whenModal timer still waiting would otherwise act on a dialog of the next test.
        qDeleteAll(
            QCoreApplication::instance()->findChildren<QTimer *>(QStringLiteral("whenModal")));
        language::install(language::Untranslated);
        // With KARVIO_LANG set to C the program runs untranslated, whatever the settings hold.
        qputenv("KARVIO_LANG", "C");
    }

    // lupdate run on the sources now finds no text that a translation lacks,
    // and every translation keeps the placeholders of its source.
    void translationsAreComplete_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fi") << QStringLiteral("fi");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void translationsAreComplete()
    {
        QFETCH(QString, language);
        QString error;
        const QList<Message> kept = readTs(tsFile(language), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QHash<QString, Message> byKey;
        QStringList problems;
        for (const Message &m : kept) {
            // Every kept message is indexed by key, so the fresh lupdate output can be looked up
            // against it.
            byKey.insert(key(m), m);
            if (!m.finished)
                problems.append(QStringLiteral("not translated: ") + key(m));
            else if (placeholders(m.translation) != placeholders(m.source))
                problems.append(QStringLiteral("placeholders differ: ") + key(m) +
                                QStringLiteral(" -> ") + m.translation);
        }

        const QString lupdate = QStringLiteral(KARVIO_LUPDATE);
#ifdef Q_OS_WIN
        // lupdate is a program of the build machine, which reads the sources there.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
        QSKIP("lupdate runs on the build machine");
#endif
        if (!QFileInfo::exists(lupdate))
            QSKIP("lupdate is not on this machine");
        QTemporaryDir dir;
        const QString fresh = dir.filePath(QStringLiteral("fresh.ts"));
        QProcess run;
        // With no locations written and only .cpp and .h files read, the fresh file depends on the
        // texts alone.
        run.start(lupdate,
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral("-extensions"), QStringLiteral("cpp,h"),
                   QStringLiteral(KARVIO_SOURCE_DIR "/src"), QStringLiteral("-ts"), fresh});
        // lupdate gets up to two minutes.
        QVERIFY(run.waitForFinished(120000));
        QVERIFY2(run.exitCode() == 0, run.readAllStandardError().constData());
        const QList<Message> found = readTs(fresh, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // More than 300 messages found keeps the check from passing when lupdate reads nothing.
        QVERIFY(found.size() > 300);
        for (const Message &m : found) {
            // Only texts that are missing are reported; kept messages that the sources no longer
            // have are not.
            if (!byKey.contains(key(m)))
                problems.append(QStringLiteral("missing from karvio_%1.ts: ").arg(language) +
                                key(m));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // Every window of the program, with each language loaded: whatever it
    // shows is a text of that translation, or a code that names a discipline,
    // a group or a list.
    void everyShownTextIsTranslated_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fi") << QStringLiteral("fi");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void everyShownTextIsTranslated()
    {
        QFETCH(QString, language);
        // Installing must succeed, or every window would show the source texts.
        QVERIFY(language::install(language));
        QString error;
        const Translated translated(readTs(tsFile(language), &error));
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const QSet<QString> exempt = codes();

        ScriptedPrompts prompts;
        KarvioApp app(prompts);
        TForm1 &form = app.mainWindow();
        // The tabs and dialogs a window builds on first use, built now.
        form.headerList();
        // Builds each list view now, since these are built only on first use.
        for (std::size_t list = 0; list < form.listModels().size(); ++list)
            form.listView(list);
        QList<QWidget *> windows{&form};
        // Every dialog the app has already built is checked as well.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != &form && w->inherits("QDialog"))
                windows.append(w);
        }
        windows.append(form.historyWindow());
        windows.append(app.windows().tulostus->setupDialog());
        // These dialogs are built only on demand, so they are made here; the unique_ptrs free them
        // at the end of the test.
        auto import = std::make_unique<RegistrationImportDialog>(app.match(), prompts, &form);
        windows.append(import.get());
        QTemporaryDir recoveryDir;
        RecoveryKeeper keeper(app.match(), app.results(), prompts, form,
                              RecoveryStore(recoveryDir.path(), 1, QDateTime::currentDateTime()));
        auto recovery =
            std::make_unique<RecoveryDialog>(keeper, prompts, std::vector<RecoveryCopy>(), &form);
        windows.append(recovery.get());
        // The eleven windows of the program and the four built on demand.
        QVERIFY2(windows.size() >= 15, qPrintable(QString::number(windows.size())));

        QStringList untranslated;
        int checked = 0;
        for (QWidget *window : windows) {
            for (const Shown &shown : shownTexts(window)) {
                // Letterless texts and discipline, group, list and class codes are skipped.
                if (!hasLetter(shown.text) || exempt.contains(shown.text))
                    continue;
                ++checked;
                if (!translated.gives(shown.text))
                    untranslated.append(shown.where + QStringLiteral(": \"") + shown.text +
                                        QLatin1Char('"'));
            }
        }
        // The same action seen through several widgets gives the same line more than once.
        untranslated.removeDuplicates();
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join(QLatin1Char('\n'))));
        // More than 200 texts checked means the windows really were read.
        QVERIFY(checked > 200);
    }

    // The same windows show the source texts again once the translation goes.
    void untranslatedShowsTheSourceTexts()
    {
        // With Finnish installed, the window title and the Save as item are the Finnish texts.
        QVERIFY(language::install(language::Finnish));
        {
            ScriptedPrompts prompts;
            KarvioApp app(prompts);
            QCOMPARE(app.windows().kilpSyotto->windowTitle(),
                     QStringLiteral("Kilpailijoiden lisäys ja muokkaus"));
            QCOMPARE(app.mainWindow().findChild<QAction *>(QStringLiteral("Save1"))->text(),
                     QStringLiteral("Tallenna &nimellä…"));
        }
        QVERIFY(language::install(language::Untranslated));
        QCOMPARE(language::installed(), language::Untranslated);
        ScriptedPrompts prompts;
        KarvioApp app(prompts);
        // A window built after the translation is removed shows the source texts again.
        QCOMPARE(app.windows().kilpSyotto->windowTitle(), QStringLiteral("Add/Edit Competitor"));
        QCOMPARE(app.mainWindow().findChild<QAction *>(QStringLiteral("Save1"))->text(),
                 QStringLiteral("Save..."));
    }

    // Alt and a letter opens a menu or picks an item in both languages: each
    // item has one letter of its own within its menu.
    void menuLettersDoNotClash_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("fi") << QStringLiteral("fi");
        QTest::newRow("en") << QStringLiteral("en");
    }
    void menuLettersDoNotClash()
    {
        QFETCH(QString, language);
        QVERIFY(language::install(language));
        // A recent match in the menu, numbered as its item.
        programSettings()->setValue(QStringLiteral("recentMatches"),
                                    QStringList{QStringLiteral("/kisat/kesa.krv")});
        ScriptedPrompts prompts;
        KarvioApp app(prompts, KarvioApp::Start::MainWindowFirst);
        QStringList problems;
        checkMnemonics(QStringLiteral("menu bar"), app.mainWindow().menuBar()->actions(),
                       &problems);
        // The setting is removed before the check, so a failing check leaves nothing behind for
        // the following tests.
        programSettings()->remove(QStringLiteral("recentMatches"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void systemLanguage_data()
    {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("expected");
        // Both the "fi-FI" and the "fi_FI" spellings give Finnish.
        QTest::newRow("Finnish") << QStringList{"fi-FI", "fi"} << "fi";
        QTest::newRow("Finnish, underscore") << QStringList{"fi_FI"} << "fi";
        QTest::newRow("English") << QStringList{"en-GB", "en"} << "en";
        // The first entry that is Finnish or English decides; other languages before it are
        // skipped.
        QTest::newRow("Swedish, then Finnish") << QStringList{"sv-FI", "fi-FI"} << "fi";
        QTest::newRow("English before Finnish") << QStringList{"en-US", "fi-FI"} << "en";
        // Any list without Finnish or English, including an empty one and "C", gives English.
        QTest::newRow("neither") << QStringList{"sv-SE", "de-DE"} << "en";
        QTest::newRow("none") << QStringList() << "en";
        QTest::newRow("C locale") << QStringList{"C"} << "en";
    }
    void systemLanguage()
    {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, expected);
        QCOMPARE(language::systemLanguage(uiLanguages), expected);
    }

    // KARVIO_LANG first, then the choice of the settings menu, then the system.
    void languageOfTheRun()
    {
        language::storeChoice(language::English);
        // KARVIO_LANG=fi overrides the stored English choice.
        qputenv("KARVIO_LANG", "fi");
        QCOMPARE(language::current(), language::Finnish);
        // "C" selects the untranslated texts.
        qputenv("KARVIO_LANG", "C");
        QCOMPARE(language::current(), language::Untranslated);
        qunsetenv("KARVIO_LANG");
        // Without KARVIO_LANG, the stored choice decides.
        QCOMPARE(language::current(), language::English);
        language::storeChoice(language::Finnish);
        QCOMPARE(language::current(), language::Finnish);
        // Storing an empty choice clears it, and the system's languages then decide.
        language::storeChoice(QString());
        QCOMPARE(language::storedChoice(), QString());
        QCOMPARE(language::current(), language::systemLanguage(QLocale::system().uiLanguages()));
        // A value no language has is not a choice.
        qputenv("KARVIO_LANG", "sv");
        QCOMPARE(language::current(), language::systemLanguage(QLocale::system().uiLanguages()));
        // A stored value that names no language reads back as no choice.
        programSettings()->setValue(QStringLiteral("language"), QStringLiteral("sv"));
        QCOMPARE(language::storedChoice(), QString());
        language::storeChoice(QString());
    }

    // Settings > Language keeps the choice for the next start, says so, and
    // shows it ticked.
    void settingsMenuKeepsTheChoice()
    {
        // With no stored choice, the System item starts ticked.
        language::storeChoice(QString());
        {
            ScriptedPrompts prompts;
            KarvioApp app(prompts, KarvioApp::Start::MainWindowFirst);
            TForm1 &form = app.mainWindow();
            auto *system = form.findChild<QAction *>(QStringLiteral("LanguageSystem1"));
            auto *finnish = form.findChild<QAction *>(QStringLiteral("LanguageFi1"));
            auto *english = form.findChild<QAction *>(QStringLiteral("LanguageEn1"));
            QVERIFY(system && finnish && english);
            QVERIFY(system->isChecked());
            english->trigger();
            QCOMPARE(language::storedChoice(), language::English);
            // Choosing another language asks exactly one information prompt.
            QCOMPARE(prompts.kinds(), QStringList{"information"});
            QCOMPARE(prompts.asked.first().text,
                     QStringLiteral("The new language is used when Karvio is started again."));
            QVERIFY(english->isChecked() && !system->isChecked());
            // The windows keep the language they were built in.
            QCOMPARE(form.findChild<QAction *>(QStringLiteral("Save1"))->text(),
                     QStringLiteral("Save..."));
            // The prompt count stays at one, so choosing the current language again asks nothing.
            english->trigger(); // the same choice again: nothing to say
            QCOMPARE(prompts.asked.size(), 1);
        }
        {
            ScriptedPrompts prompts;
            KarvioApp app(prompts, KarvioApp::Start::MainWindowFirst);
            TForm1 &form = app.mainWindow();
            // The next start reads the stored English choice and ticks it.
            QVERIFY(form.findChild<QAction *>(QStringLiteral("LanguageEn1"))->isChecked());
            form.findChild<QAction *>(QStringLiteral("LanguageSystem1"))->trigger();
            // Choosing System clears the stored choice.
            QCOMPARE(language::storedChoice(), QString());
        }
    }

    // What the program writes from the windows is data: the match files, the
    // CSV files, a report and the upload rows are the same bytes whatever
    // language the windows speak.
    void writtenDataDoesNotDependOnTheLanguage()
    {
        QTemporaryDir dir;
        const QString demo = writeDemo(dir.path());
        // Each language writes into a subfolder of its own and gives back every file's bytes by
        // name.
        const auto writeAll = [&](const QString &language) {
            if (!language::install(language))
                qFatal("no translation %s", qPrintable(language));
            const QDir out(dir.filePath(language));
            out.mkpath(QStringLiteral("."));
            ScriptedPrompts prompts;
            KarvioApp app(prompts);
            TForm1 &form = app.mainWindow();
            QMap<QString, QByteArray> written;
            // If the demo cannot be opened, the empty map fails the key comparison below.
            if (!form.openMatchFile(demo))
                return written;
            // The queued paths answer the save dialogs in the order the calls ask for them.
            prompts.paths.enqueue(out.filePath(QStringLiteral("saved.krv")));
            form.saveMatch();
            prompts.paths.enqueue(out.filePath(QStringLiteral("lists.csv")));
            // The CSV export writes further files next to the given path, such as
            // listsBBPTeams.csv.
            form.exportCsv();
            TTulostus *print = app.windows().tulostus;
            for (int number = 1; number <= ReportListCount; ++number)
                print->listCheckBox(number)->setChecked(true);
            prompts.paths.enqueue(out.filePath(QStringLiteral("report.html")));
            // Yes to printing lists whose cards are not checked yet.
            prompts.answers.enqueue(true);
            // The handler is set before printReport, which blocks until the print setup dialog is
            // accepted.
            whenModal<PrintSetupDialog>([](PrintSetupDialog *setup) {
                setup->setChoice({PrintDestination::File, ReportFileType::Html});
                setup->accept();
            });
            print->printReport();
            // A date-and-time stamp of the form d.m.yyyy h:m:s is replaced, so reports printed at
            // different moments compare equal.
            static const QRegularExpression printed(
                QStringLiteral("\\d{1,2}\\.\\d{1,2}\\.\\d{4} \\d{1,2}:\\d{1,2}:\\d{1,2}"));
            for (const QFileInfo &file : out.entryInfoList(QDir::Files, QDir::Name)) {
                QByteArray bytes = readAll(file.filePath());
                if (file.suffix() == QLatin1String("html"))
                    bytes = QString::fromUtf8(bytes)
                                .replace(printed, QStringLiteral("(printing time)"))
                                .toUtf8();
                written.insert(file.fileName(), bytes);
            }
            UploadGroups groups;
            QString error;
            if (!UploadGroups::parse(QStringLiteral("FP,BBP,SBP,SBR,BBR"), &groups, &error))
                qFatal("%s", qPrintable(error));
            QStringList rows;
            for (const UploadRow &row : uploadRows(app.match(), app.results(), groups)) {
                QStringList values;
                // Each row's values are joined by tabs, and the rows by newlines.
                for (const QVariant &value : row.values())
                    values.append(value.toString());
                rows.append(values.join(QLatin1Char('\t')));
            }
            written.insert(QStringLiteral("upload rows"), rows.join(QLatin1Char('\n')).toUtf8());
            return written;
        };
        // The untranslated run is the baseline for every translated one.
        const QMap<QString, QByteArray> untranslated = writeAll(language::Untranslated);
        QVERIFY(untranslated.contains(QStringLiteral("saved.krv")));
        QVERIFY(untranslated.contains(QStringLiteral("listsBBPTeams.csv")));
        QVERIFY(untranslated.value(QStringLiteral("report.html")).contains("(printing time)"));
        QVERIFY(!untranslated.value(QStringLiteral("upload rows")).isEmpty());
        for (const QString &language : language::translated()) {
            const QMap<QString, QByteArray> translated = writeAll(language);
            // Every language must write the same set of files as the baseline, byte for byte.
            QCOMPARE(translated.keys(), untranslated.keys());
            for (auto it = untranslated.cbegin(); it != untranslated.cend(); ++it)
                QVERIFY2(translated.value(it.key()) == it.value(),
                         qPrintable(language + QStringLiteral(": ") + it.key()));
        }
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
