// The catalogue of words (translations/vireo_en.ts): it holds every text the
// sources give for translation, each with its English, and nothing else;
// the .qm built from it gives that English at run time.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace {

struct Entry
{
    QString context;
    QString source;
    QString comment;
    QString translation;
    QString type; // the translation's: "unfinished", "obsolete", "vanished", or empty when done
};

QList<Entry> entriesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<Entry> entries;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entries.append({context, {}, {}, {}, {}});
        } else if (xml.name() == QLatin1String("source")) {
            entries.last().source = xml.readElementText();
        } else if (xml.name() == QLatin1String("comment")) {
            entries.last().comment = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            entries.last().type = xml.attributes().value(QLatin1String("type")).toString();
            entries.last().translation = xml.readElementText();
        }
    }
    return xml.hasError() ? QList<Entry>{} : entries;
}

// The numbered arguments of a text: "%1", "%2"...
QSet<QString> argumentsOf(const QString& text)
{
    static const QRegularExpression argument(QStringLiteral("%[1-9][0-9]?"));
    QSet<QString> found;
    for (const QRegularExpressionMatch& match : argument.globalMatch(text))
        found.insert(match.captured());
    return found;
}

QString describe(const Entry& entry)
{
    return QStringLiteral("[%1] %2").arg(entry.context, entry.source);
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsEveryTextOfTheSources();
    void everyTextHasItsEnglish();
};

// lupdate, run over the sources into a copy of the catalogue as the update
// runs it, finds a text new (unfinished) or one gone (obsolete, vanished):
// the catalogue was not brought up to date with the sources.
void TestCatalogue::holdsEveryTextOfTheSources()
{
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("vireo_en.ts"));
    QVERIFY(QFile::copy(QStringLiteral(VIREO_CATALOGUE), copy));
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(VIREO_LUPDATE),
                  QString::fromUtf8(VIREO_LUPDATE_ARGUMENTS).split(u'|') + QStringList{QStringLiteral("-ts"), copy});
    QVERIFY(lupdate.waitForFinished(120000));
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    QStringList stale;
    const QList<Entry> entries = entriesOf(copy);
    QVERIFY(!entries.isEmpty());
    for (const Entry& entry : entries)
        if (!entry.type.isEmpty())
            stale << entry.type + QLatin1String(": ") + describe(entry);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("run `cmake --build build --target update_translations` and "
                                                        "translate:\n")
                                         + stale.join(u'\n')));
}

// Every text translates to English: not empty, not Russian, with the same
// arguments (an argument lost or added would drop or garble a value), and
// the built .qm gives exactly that English.
void TestCatalogue::everyTextHasItsEnglish()
{
    QTranslator english;
    QVERIFY(english.load(QStringLiteral("vireo_en"), QStringLiteral(VIREO_QM_DIR)));
    static const QRegularExpression cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    QStringList faults;
    const QList<Entry> entries = entriesOf(QStringLiteral(VIREO_CATALOGUE));
    QVERIFY(entries.size() > 200);
    for (const Entry& entry : entries) {
        const QByteArray context = entry.context.toUtf8();
        const QByteArray source = entry.source.toUtf8();
        const QByteArray comment = entry.comment.toUtf8();
        const QString shown = english.translate(context.constData(), source.constData(),
                                                comment.isEmpty() ? nullptr : comment.constData());
        if (entry.translation.trimmed().isEmpty())
            faults << QStringLiteral("no English: ") + describe(entry);
        else if (entry.translation.contains(cyrillic))
            faults << QStringLiteral("Russian left in the English: ") + describe(entry);
        else if (argumentsOf(entry.translation) != argumentsOf(entry.source))
            faults << QStringLiteral("other arguments than %1: ").arg(entry.translation) + describe(entry);
        else if (shown != entry.translation)
            faults << QStringLiteral("the .qm gives \"%1\": ").arg(shown) + describe(entry);
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
