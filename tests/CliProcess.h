#pragma once
// Runs vireo-cli (the program named by VIREO_CLI_BIN) as a process and
// collects what it printed and how it ended.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun
{
    int exitCode = -1; // -1: crashed, or killed after the time limit
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

inline CliRun RunCli(const QStringList& args, int timeoutMs = 60000)
{
    QProcess process;
    process.start(qEnvironmentVariable("VIREO_CLI_BIN"), args);
    CliRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}
