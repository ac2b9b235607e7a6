#pragma once

#include <QString>

#include <exception>

// The journal could not be read or written: what went wrong, as a value the
// trainer words for the candidate (trainer/journaltexts.h).
class JournalError : public std::exception
{
public:
    enum class Cause {
        FolderNotMade, // detail: the folder
        NewerVersion, // written by a newer trainer
        Damaged,
        NoWriteAheadLog, // the file cannot be put in WAL mode
        DiskFull,
        NoPermission,
        CannotOpen,
        DiskError,
        Busy, // another program held the file too long
        Database, // detail: the database's own words
        ModuleMissing, // detail: why the journal's module could not be loaded
    };
    enum class Fault {
        BadFile, // the file is damaged or of a newer schema: set it aside and start afresh
        Unusable, // the folder, the disk or the lock is at fault: go on without the journal
    };

    explicit JournalError(Cause cause, QString detail = {})
        : m_cause(cause)
        , m_detail(std::move(detail))
        , m_utf8(QByteArrayLiteral("journal: ") + causeName(cause) + (m_detail.isEmpty() ? "" : ": ")
              + m_detail.toUtf8())
    { }

    Cause cause() const noexcept { return m_cause; }
    Fault fault() const noexcept
    {
        return m_cause == Cause::NewerVersion || m_cause == Cause::Damaged ? Fault::BadFile : Fault::Unusable;
    }
    const QString &detail() const noexcept { return m_detail; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    static QByteArray causeName(Cause cause)
    {
        switch (cause) {
        case Cause::FolderNotMade: return "folder not made";
        case Cause::NewerVersion: return "newer version";
        case Cause::Damaged: return "damaged";
        case Cause::NoWriteAheadLog: return "no write-ahead log";
        case Cause::DiskFull: return "disk full";
        case Cause::NoPermission: return "no permission";
        case Cause::CannotOpen: return "cannot open";
        case Cause::DiskError: return "disk error";
        case Cause::Busy: return "busy";
        case Cause::Database: return "database";
        case Cause::ModuleMissing: return "module missing";
        }
        return "unknown";
    }

    Cause m_cause;
    QString m_detail;
    QByteArray m_utf8;
};
