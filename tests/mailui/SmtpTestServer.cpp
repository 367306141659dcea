// The mail tests' SMTP server, shared with the sender's own tests.
#include "../mailer/SmtpTestServer.cpp"
