#!/usr/bin/env python3
"""A speech service that misbehaves, on a Unix socket, for the speech tests.

mute SOCKET: takes every connection and reads what it is told, and never answers.
slow SOCKET SERVICE SECONDS: passes everything to the real service on the socket
SERVICE, and each of its answers back only SECONDS later.

The socket's name appears only once connections are taken: it is bound under
another name and renamed.
"""
import os
import socket
import sys
import threading
import time


def listen(path):
    ready = path + ".binding"
    server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    server.bind(ready)
    server.listen(16)
    os.rename(ready, path)
    return server


def drain(client):
    while client.recv(4096):
        pass


def forward(source, target, delay):
    try:
        while True:
            data = source.recv(4096)
            if not data:
                break
            time.sleep(delay)
            target.sendall(data)
    except OSError:
        pass
    finally:
        try:
            target.shutdown(socket.SHUT_WR)
        except OSError:
            pass


def slow(client, service, delay):
    upstream = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    upstream.connect(service)
    threading.Thread(target=forward, args=(client, upstream, 0), daemon=True).start()
    forward(upstream, client, delay)


def main():
    mode, path = sys.argv[1], sys.argv[2]
    if mode == "mute":
        serve = drain
    elif mode == "slow":
        service, delay = sys.argv[3], float(sys.argv[4])
        serve = lambda client: slow(client, service, delay)
    else:
        sys.exit("usage: fake_speech_service.py mute SOCKET | slow SOCKET SERVICE SECONDS")
    server = listen(path)
    while True:
        client, _ = server.accept()
        threading.Thread(target=serve, args=(client,), daemon=True).start()


main()
