#include "platform/mailer/IMailSender.h"
