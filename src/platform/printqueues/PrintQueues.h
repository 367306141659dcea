#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The desktop's print service (CUPS where the build found it) in its own terms:
// a job sent from a file, with its id, and the later state of that job and of
// its queue; the program words them. Every call may block on the service, so
// the program makes them away from the window's thread; each thread's answers
// are its own.
namespace PrintQueues {

// How the service answered the sending of a job (IPP status groups).
enum class Answer {
    Unknown,        // no print service to ask
    Accepted,
    NotAccepting,   // the queue refuses new jobs (cupsreject)
    NoSuchQueue,    // the queue is gone
    NotAllowed,     // the service refuses this user
    NoService,      // the service does not answer
    Other,          // any other refusal
};

// A job's state as the service keeps it.
enum class JobState {
    Unknown,
    Pending,
    Held,
    Processing,
    Stopped,
    Cancelled,
    Aborted,
    Completed,
};

struct Sent {
    Answer answer = Answer::Unknown;
    int jobId = 0;
    // The service's own words, for a second line.
    QString detail;
};

struct Status {
    JobState job = JobState::Unknown;
    // The queue: stopped (cupsdisable), taking jobs, its own message (the
    // reason given when it was stopped or closed) and its reason keywords.
    bool queueStopped = false;
    bool queueAccepting = true;
    QString queueMessage;
    QStringList queueReasons;
    // The job's reason keywords and message.
    QStringList jobReasons;
    QString jobMessage;
};

// Options a job is sent with, as name and value.
using Options = QList<QPair<QByteArray, QByteArray>>;

// Sends the file (a PDF) to the queue as one job named title.
Sent send(const QString& queue, const QString& file, const QString& title, const Options& options);
// The state of a job sent to the queue, and of the queue.
Status status(const QString& queue, int jobId);

} // namespace PrintQueues
