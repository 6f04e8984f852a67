"""Holds COUNT connections to 127.0.0.1:PORT open together, each sending a request head that
announces LENGTH bytes of body and then a kibibyte of it, until every one has an answer or has
been closed; meanwhile samples the resident memory of the process PID. Prints one JSON line:
{"answered": {status: count}, "closed": n, "maxRssKb": k}.
Usage: flood.py PID PORT PATH LENGTH [COUNT]"""
import json
import resource
import selectors
import socket
import sys
import time

pid, port, path, length = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3], int(sys.argv[4])
count = int(sys.argv[5]) if len(sys.argv) > 5 else 1000
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, count + 256), hard))


def rss_kb():
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


head = (f"POST {path} HTTP/1.1\r\nHost: 127.0.0.1:{port}\r\nContent-Type: application/json\r\n"
        f"Content-Length: {length}\r\n\r\n").encode() + b"{" * 1024
selector = selectors.DefaultSelector()
held = []
for _ in range(count):
    peer = socket.create_connection(("127.0.0.1", port))
    peer.sendall(head)
    peer.setblocking(False)
    selector.register(peer, selectors.EVENT_READ)
    held.append(peer)

answered, closed, waiting = {}, 0, set(held)
max_rss = rss_kb()
deadline = time.monotonic() + 120
while waiting and time.monotonic() < deadline:
    for key, _ in selector.select(timeout=0.2):
        peer = key.fileobj
        try:
            got = peer.recv(4096)
        except ConnectionError:
            got = b""
        if got.startswith(b"HTTP/1.1 "):
            status = got.split(b" ")[1].decode()
            answered[status] = answered.get(status, 0) + 1
        else:
            closed += 1
        selector.unregister(peer)
        waiting.discard(peer)
    max_rss = max(max_rss, rss_kb())
max_rss = max(max_rss, rss_kb())
for peer in held:
    peer.close()
print(json.dumps({"answered": answered, "closed": closed, "unanswered": len(waiting), "maxRssKb": max_rss}))
