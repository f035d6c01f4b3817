#pragma once
// The support report's own texts, translated in the context "ReportText":
// ReportText::tr("Порты"); a text kept in a table is marked with
// QT_TRANSLATE_NOOP("ReportText", ...) and translated where it is used.

#include <QCoreApplication>

class ReportText
{
    Q_DECLARE_TR_FUNCTIONS(ReportText)
};
