#!/usr/bin/env python3
"""A small SMTP server for the mail tests, on a free loopback port.

Offers STARTTLS with a self-signed certificate made at start (written to
<folder>/cert.pem so the client can trust it), AUTH PLAIN/LOGIN for one
account, refuses any recipient whose local part starts with "refuse" (or every
recipient with --refuse-all) with 550 (a two-line 550, as large providers
answer, for names starting with "refuse.multi"; a 554 holding label markup for
"refuse.link"), and writes each accepted message to
<folder>/<n>.eml, with what a mail reader makes of it in <n>.json and the
decoded attachments in <n>.att<i>. Prints "READY <port>" once it listens, and ends when its
standard input closes, so it never outlives the test that started it.
"""
import argparse
import asyncio
import email
import email.policy
import json
import os
import ssl
import subprocess
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def make_certificate(folder):
    cert = os.path.join(folder, "cert.pem")
    key = os.path.join(folder, "key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=localhost",
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    return context


def describe_message(raw, base):
    """What a mail reader sees: decoded headers, both bodies, the attachments."""
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    out = {"headers": {k: str(v) for k, v in msg.items()},
           "header_names": [k for k, _ in msg.items()],
           "content_type": msg.get_content_type(),
           "text": None, "html": None, "attachments": [], "parts": []}
    from_header = msg["From"]
    if from_header is not None and from_header.addresses:
        out["from_name"] = from_header.addresses[0].display_name
        out["from_address"] = from_header.addresses[0].addr_spec
    for part in msg.walk():
        out["parts"].append(part.get_content_type())
        if part.is_multipart():
            continue
        if part.get_content_disposition() == "attachment":
            index = len(out["attachments"])
            data = part.get_payload(decode=True)
            with open("%s.att%d" % (base, index), "wb") as f:
                f.write(data)
            out["attachments"].append({"filename": part.get_filename(),
                                       "type_name": part.get_param("name"),
                                       "content_type": part.get_content_type(),
                                       "size": len(data)})
        elif part.get_content_type() == "text/plain" and out["text"] is None:
            out["text"] = part.get_content()
        elif part.get_content_type() == "text/html" and out["html"] is None:
            out["html"] = part.get_content()
    with open(base + ".json", "w", encoding="utf-8") as f:
        json.dump(out, f, ensure_ascii=False)


class Handler:
    def __init__(self, folder, refuse_all):
        self.folder = folder
        self.refuse_all = refuse_all
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("refuse.link"):
            return "554 5.7.1 [url=https://evil.example/]Verify your account[/url]"
        if address.lower().startswith("refuse.multi"):
            return ("550-5.1.1 The email account that you tried to reach does not exist.\r\n"
                    "550 5.1.1 Please double-check the recipient's email address.")
        if self.refuse_all or address.lower().startswith("refuse"):
            return "550 5.1.1 Mailbox unavailable"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.folder, "%d.eml" % self.count)
        content = (b"X-Envelope-From: " + envelope.mail_from.encode() + b"\r\n" +
                   b"X-Envelope-To: " + ",".join(envelope.rcpt_tos).encode() + b"\r\n" +
                   b"X-Was-TLS: " + (b"yes" if session.ssl else b"no") + b"\r\n" +
                   b"X-Was-Auth: " + (b"yes" if session.authenticated else b"no") + b"\r\n" +
                   envelope.original_content)
        with open(path + ".part", "wb") as f:
            f.write(content)
        describe_message(content, path[:-4])
        os.replace(path + ".part", path)
        return "250 Message accepted for delivery"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--refuse-all", action="store_true")
    parser.add_argument("--no-tls", action="store_true", help="offer no STARTTLS, and AUTH in the clear")
    args = parser.parse_args()

    context = None if args.no_tls else make_certificate(args.folder)
    handler = Handler(args.folder, args.refuse_all)

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and \
            auth_data.login == args.user.encode() and auth_data.password == args.password.encode()
        # handled=False: the server itself answers 235 or 535.
        return AuthResult(success=ok, handled=False)

    def factory():
        return SMTP(handler, hostname="localhost", tls_context=context, require_starttls=False,
                    auth_required=False, auth_require_tls=not args.no_tls, authenticator=authenticator,
                    decode_data=False, timeout=30)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    server = loop.run_until_complete(loop.create_server(factory, host="127.0.0.1", port=0))
    port = server.sockets[0].getsockname()[1]
    print("READY %d" % port, flush=True)

    # End when the test closes our standard input (or dies).
    loop.add_reader(sys.stdin.fileno(), lambda: sys.stdin.buffer.read1(4096) or loop.stop())
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
