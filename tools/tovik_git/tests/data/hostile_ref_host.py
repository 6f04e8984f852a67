#!/usr/bin/env python3
"""A hostile git host on loopback that answers a smart-HTTP reference list badly.
Usage: hostile_ref_host.py MODE. MODE "endless" sends 96 MiB of branches at full speed (a list
that, for the client, never ends) and then closes; "trickle" sends one byte every 2 s, for good.
Prints the port it listens on, then serves until killed."""
import http.server
import sys
import time


def packet(data):
    return b'%04x' % (len(data) + 4) + data


def main():
    mode = sys.argv[1]

    class Host(http.server.BaseHTTPRequestHandler):
        protocol_version = 'HTTP/1.0'

        def do_GET(self):
            self.send_response(200)
            self.send_header('Content-Type', 'application/x-git-upload-pack-advertisement')
            self.end_headers()
            try:
                self.wfile.write(packet(b'# service=git-upload-pack\n') + b'0000')
                if mode == 'trickle':
                    # A line of 256 bytes announced, its bytes then sent one at a time.
                    self.wfile.write(b'0100')
                    while True:
                        self.wfile.write(b'a')
                        self.wfile.flush()
                        time.sleep(2)
                sha = b'1' * 40
                block = b''.join(packet(sha + b' refs/heads/b%07d\n' % i) for i in range(16384))
                for _ in range(96 * 1024 * 1024 // len(block)):
                    self.wfile.write(block)
            except (BrokenPipeError, ConnectionResetError):
                pass

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Host)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == '__main__':
    main()
