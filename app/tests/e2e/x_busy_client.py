#!/usr/bin/env python3
"""Keeps an X server busy as a crowded desktop does: opens client connections until the server
refuses one (its clients' limit reached), holds them a moment, closes half of them, waits a
moment and starts over, so that a new client is refused about half of the time.
Usage: x_busy_client.py DISPLAY_NUMBER. Runs until it is ended; prints "busy" once the server
has refused a first client."""
import socket
import struct
import sys
import time

path = '/tmp/.X11-unix/X' + sys.argv[1]


def connect():
    """A new client: its socket when the server takes it, None when the server refuses it."""
    client = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        client.connect(path)
        client.sendall(struct.pack('<BxHHHHxx', ord('l'), 11, 0, 0, 0))
        head = client.recv(8, socket.MSG_WAITALL)
    except OSError:
        client.close()
        return None
    if len(head) < 8 or head[0] != 1:
        client.close()
        return None
    return client


held = []
told = False
while True:
    client = connect()
    if client is not None:
        held.append(client)
        continue
    if not told:
        print('busy', flush=True)
        told = True
    time.sleep(0.1)
    for old in held[: len(held) // 2]:
        old.close()
    del held[: len(held) // 2]
    time.sleep(0.1)
