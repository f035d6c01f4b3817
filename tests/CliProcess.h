#pragma once
// Runs vireo-cli (the program named by VIREO_CLI_BIN) as a process and
// collects what it printed and how it ended.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

struct CliRun
{
    int exitCode = -1; // -1: crashed, or killed after the time limit
    QByteArray out;
    QByteArray err;

    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// `prepare` may set up the process before it starts (working directory,
// redirections).
inline CliRun RunCli(const QStringList& args, int timeoutMs = 60000, const std::function<void(QProcess&)>& prepare = {})
{
    QProcess process;
    if (prepare)
        prepare(process);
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
