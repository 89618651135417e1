#include "TurkishUi.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt 6 moved a few texts to contexts of their own that its Turkish translations do not know
// yet ("Folder" in the file dialog's list); their Turkish is still kept under the old context.
class MovedContexts : public QTranslator
{
public:
    MovedContexts(const QTranslator &qt, QObject *parent)
        : QTranslator(parent)
        , m_qt(qt)
    {
    }

    QString translate(const char *context, const char *sourceText, const char *disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        QString text = m_qt.translate("QFileDialog", sourceText, disambiguation, n);
        if (text.isEmpty())
            text = m_qt.translate("QFileDialog", sourceText, nullptr, n);
        return text;
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator &m_qt;
};

} // namespace

namespace TurkishUi {

bool install(QCoreApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
    auto *translator = new QTranslator(&app);
    // "qt_tr" gathers Qt's modules: the base widgets, the print support, the help texts.
    if (!translator->load(QLocale(), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    if (!QCoreApplication::installTranslator(translator))
        return false;
    return QCoreApplication::installTranslator(new MovedContexts(*translator, &app));
}

} // namespace TurkishUi
