#pragma once

#include <QString>

// What the desktop's print service answered the last job sent to one of its
// queues, in its own terms (IPP status groups); the program words it. Built over
// CUPS where the build found it; elsewhere the answer is "unknown".
namespace PrintQueues {

// IPP status groups the program tells apart.
enum class Answer {
    Unknown,        // no print service to ask, or no job sent yet
    Accepted,
    NotAccepting,   // the queue refuses new jobs (cupsreject)
    NoSuchQueue,    // the queue is gone
    NotAllowed,     // the service refuses this user
    NoService,      // the service does not answer
    Other,          // any other refusal
};

struct Result {
    Answer answer = Answer::Unknown;
    // The service's own words, for a second line.
    QString detail;
};

// The answer the service gave the last job this thread sent (Qt's CUPS engine
// sends a job when its painter ends, and keeps the answer to itself).
Result lastJob();

} // namespace PrintQueues
