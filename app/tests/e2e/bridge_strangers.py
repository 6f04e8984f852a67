#!/usr/bin/env python3
"""Strangers on loopback against the preview guest's bridge, as any local process could be: it
sees each new bridge port the moment the studio listens on it (the kernel's list of listening
sockets, open to all),
before the guest it is for has started, and crowds that port with connections that send junk, a frame
with a guessed token, half a frame, or nothing, and hold them open; each one closed is opened
again. Usage: bridge_strangers.py STUDIO_PID STOP_FILE REPORT_FILE. Runs until STOP_FILE exists, then
writes REPORT_FILE: {"ports": {port: connections made}, "received": bytes the studio sent to any
stranger, "sample": the first of them in hex}."""
import json
import os
import random
import socket
import struct
import sys
import threading
import time

STRANGERS_PER_PORT = 40


class Report:
    def __init__(self):
        self.lock = threading.Lock()
        self.ports = {}
        self.received = 0
        self.sample = b''

    def connected(self, port):
        with self.lock:
            self.ports[port] = self.ports.get(port, 0) + 1

    def got(self, data):
        with self.lock:
            self.received += len(data)
            if len(self.sample) < 64:
                self.sample += data[:64 - len(self.sample)]


def studio_sockets(studio):
    """The socket inodes the studio holds."""
    inodes = set()
    try:
        for fd in os.listdir(f'/proc/{studio}/fd'):
            try:
                target = os.readlink(f'/proc/{studio}/fd/{fd}')
            except OSError:
                continue
            if target.startswith('socket:['):
                inodes.add(target[8:-1])
    except OSError:
        pass
    return inodes


def listening_loopback():
    """(port, inode) of every TCP socket listening on 127.0.0.1, asked of the kernel's socket
    diagnostics (what `ss -lt` reads): quick however many connections the machine holds."""
    with socket.socket(socket.AF_NETLINK, socket.SOCK_DGRAM, 4) as diag:  # NETLINK_SOCK_DIAG
        request = struct.pack('=BBBBI', socket.AF_INET, socket.IPPROTO_TCP, 0, 0, 1 << 10) + bytes(48)
        header = struct.pack('=IHHII', 16 + len(request), 20, 0x301, 1, 0)  # SOCK_DIAG_BY_FAMILY, dump
        diag.sendto(header + request, (0, 0))
        found = []
        while True:
            data = diag.recv(65536)
            at = 0
            while at + 16 <= len(data):
                length, kind = struct.unpack_from('=IH', data, at)
                if kind == 3 or kind == 2:  # NLMSG_DONE, NLMSG_ERROR
                    return found
                port = struct.unpack_from('>H', data, at + 16 + 4)[0]
                source = data[at + 16 + 8:at + 16 + 12]
                inode = struct.unpack_from('=I', data, at + 16 + 68)[0]
                if source == b'\x7f\x00\x00\x01':
                    found.append((port, str(inode)))
                at += (length + 3) & ~3


def new_bridge_ports(studio, known):
    """Loopback ports the studio listens on that are not in `known`: a bridge is listened on just
    before its guest starts. Only this studio's, so that other studios on the machine are left
    alone."""
    fresh = [(port, inode) for port, inode in listening_loopback() if port not in known]
    if not fresh:
        return set()
    held = studio_sockets(studio)
    return {port for port, inode in fresh if inode in held}


def what_to_send(kind):
    if kind == 0:
        return os.urandom(random.randint(1, 200))
    if kind == 1:
        # A frame as the guest's hello is framed, with a token guessed.
        token = os.urandom(32).hex().encode()
        return struct.pack('<I', len(token)) + token
    if kind == 2:
        return struct.pack('<I', 64)[:2]
    return b''


def stranger(port, stop, report):
    while not os.path.exists(stop):
        try:
            connection = socket.create_connection(('127.0.0.1', port), timeout=0.5)
        except OSError:
            # Refused once the guest was taken and the port closed: keep trying while it runs.
            time.sleep(0.01)
            continue
        report.connected(port)
        try:
            connection.settimeout(0.5)
            data = what_to_send(random.randint(0, 3))
            if data:
                connection.sendall(data)
            while not os.path.exists(stop):
                try:
                    got = connection.recv(65536)
                except socket.timeout:
                    continue
                if not got:
                    break
                report.got(got)
        except OSError:
            pass
        finally:
            connection.close()


def main():
    studio, stop, report_file = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    report = Report()
    threads = []
    # The ports listened on before the strangers came are not bridges to new guests.
    crowded = {port for port, _ in listening_loopback()}
    while not os.path.exists(stop):
        for port in new_bridge_ports(studio, crowded):
            crowded.add(port)
            with report.lock:
                report.ports.setdefault(port, 0)
            for _ in range(STRANGERS_PER_PORT):
                thread = threading.Thread(target=stranger, args=(port, stop, report), daemon=True)
                thread.start()
                threads.append(thread)
        time.sleep(0.001)
    for thread in threads:
        thread.join(timeout=2)
    with report.lock:
        answer = {'ports': {str(port): count for port, count in report.ports.items()},
                  'received': report.received, 'sample': report.sample.hex()}
    with open(report_file + '.part', 'w') as out:
        json.dump(answer, out)
    os.rename(report_file + '.part', report_file)


if __name__ == '__main__':
    main()
