#!/usr/bin/env python3
"""A hostile git remote on loopback: every smart-HTTP request is answered with an ERR packet whose
text is given in hex (terminal controls in it). Usage: hostile_git_remote.py PORT_FILE TEXT_HEX.
Writes the port it listens on to PORT_FILE, then serves until killed."""
import http.server
import os
import sys


def packet(data):
    return b'%04x' % (len(data) + 4) + data


def main():
    port_file, text = sys.argv[1], bytes.fromhex(sys.argv[2])

    class Remote(http.server.BaseHTTPRequestHandler):
        def answer(self):
            service = b'git-receive-pack' if b'receive-pack' in self.path.encode() else b'git-upload-pack'
            body = packet(b'# service=' + service + b'\n') + b'0000' + packet(b'ERR ' + text + b'\n')
            self.send_response(200)
            self.send_header('Content-Type', 'application/x-' + service.decode() + '-advertisement')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        do_GET = answer
        do_POST = answer

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Remote)
    with open(port_file + '.part', 'w') as out:
        out.write(str(server.server_address[1]))
    os.rename(port_file + '.part', port_file)
    server.serve_forever()


if __name__ == '__main__':
    main()
