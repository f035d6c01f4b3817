// The window's setting controls against the table of settings: every
// setting that has a control has its own, of its kind, and a control that
// is missing or of the wrong kind is named before anything reaches it.

#include "app/SettingControls.h"
#include "app/TForm1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>

using Fault = std::function<void(SettingControlArray&, QWidget* parent)>;
Q_DECLARE_METATYPE(Fault)

class TestSettingControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void windowHasOneForEverySetting();
    void faultIsNamed_data();
    void faultIsNamed();
};

void TestSettingControls::windowHasOneForEverySetting()
{
    TForm1 form;
    QCOMPARE(SettingControlsProblem(form.SettingControl), QString());
    QList<QWidget*> distinct;
    for (const Setting setting : AllSettings) {
        QWidget* control = form.SettingControl[setting];
        if (!control)
            continue;
        QVERIFY2(form.isAncestorOf(control) && !distinct.contains(control), Mnemonic(setting).constData());
        distinct.append(control);
    }
}

void TestSettingControls::faultIsNamed_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("problem");
    QTest::newRow("flag in a text field")
        << Fault([](SettingControlArray& c, QWidget* parent) { c.put(Setting::Repeat, new QLineEdit(parent)); })
        << QStringLiteral("setting ZRPT (Повтор(485/232)): its control is a QLineEdit, not a QCheckBox");
    QTest::newRow("text in a checkbox") << Fault([](SettingControlArray& c, QWidget* parent) {
        c.put(Setting::NoCard, new QCheckBox(parent));
    }) << QStringLiteral("setting ZNOC (Карта убрана): its control is a QCheckBox, not a QLineEdit");
    QTest::newRow("choice without a control")
        << Fault([](SettingControlArray& c, QWidget*) { c.put(Setting::Wiegand, static_cast<QComboBox*>(nullptr)); })
        << QStringLiteral("setting ZWGD (Wiegand): no control");
    QTest::newRow("profile given a control")
        << Fault([](SettingControlArray& c, QWidget* parent) { c.put(Setting::ArgumentsHid, new QLineEdit(parent)); })
        << QStringLiteral("setting ZARH (Аргументы (HID)): a card type's profile has no control of its own");
}

void TestSettingControls::faultIsNamed()
{
    QFETCH(Fault, fault);
    QFETCH(QString, problem);
    TForm1 form;
    SettingControlArray controls = form.SettingControl;
    fault(controls, &form);
    QCOMPARE(SettingControlsProblem(controls), problem);
}

QTEST_MAIN(TestSettingControls)
#include "tst_settingcontrols.moc"
