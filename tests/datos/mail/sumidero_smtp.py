#!/usr/bin/python3
"""An SMTP sink for the tests that refuses on cue.

    sumidero_smtp.py PORT MAILDIR [--cerrado FILE] [--rechaza TEXT:N]

Every mail taken is left whole in the Maildir MAILDIR (new/), as aiosmtpd's
Mailbox handler leaves it. While FILE exists every mail is refused for now
(451 to MAIL FROM): the way out is down. With --rechaza, the first N
recipients holding TEXT (letter case aside) are refused for now (451 to
RCPT TO); the later ones are taken. Each refusal is noted in MAILDIR/rechazos.
"""
import asyncio
import mailbox
import os
import sys

from aiosmtpd.smtp import SMTP


class Sumidero:
    def __init__(self, buzon, cerrado, rechaza, veces):
        self.buzon = mailbox.Maildir(buzon, create=True)
        self.notas = os.path.join(buzon, "rechazos")
        self.cerrado = cerrado
        self.rechaza = rechaza.lower()
        self.veces = veces

    def nota(self, texto):
        with open(self.notas, "a") as f:
            f.write(texto + "\n")

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if self.cerrado and os.path.exists(self.cerrado):
            self.nota("MAIL " + address)
            return "451 4.3.2 Servicio no disponible por ahora"
        envelope.mail_from = address
        return "250 OK"

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.rechaza and self.rechaza in address.lower() and self.veces > 0:
            self.veces -= 1
            self.nota("RCPT " + address)
            return "451 4.2.1 Buzon ocupado, pruebe mas tarde"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.buzon.add(envelope.original_content)
        return "250 OK"


def main():
    puerto, buzon = int(sys.argv[1]), sys.argv[2]
    cerrado, rechaza, veces = None, "", 0
    resto = sys.argv[3:]
    while resto:
        opcion, valor = resto[0], resto[1]
        resto = resto[2:]
        if opcion == "--cerrado":
            cerrado = valor
        elif opcion == "--rechaza":
            rechaza, n = valor.rsplit(":", 1)
            veces = int(n)
    sumidero = Sumidero(buzon, cerrado, rechaza, veces)
    bucle = asyncio.new_event_loop()
    asyncio.set_event_loop(bucle)
    servidor = bucle.run_until_complete(
        bucle.create_server(lambda: SMTP(sumidero, hostname="sumidero"), "127.0.0.1", puerto))
    try:
        bucle.run_forever()
    finally:
        servidor.close()


if __name__ == "__main__":
    main()
