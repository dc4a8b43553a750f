#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""How long the demo More Games server keeps a normal client waiting behind
500 idle connections and behind 500 slow ones (a byte every 50 ms), on
loopback; it starts the built server on a free port, stops it at the end and
gives up on any wait after 60 s.

    scripts/demo_server_load.py [BUILD_TREE]   (default build/release)

MOREGAMES_SERVER names another server program to measure.
"""
import os
import socket
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TREE = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "release")
SERVER = os.environ.get("MOREGAMES_SERVER", os.path.join(TREE, "tools", "moregames_server", "moregames_server"))
CONNECTIONS = 500
REQUEST = b"GET /moregames?app=salon HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"
GIVE_UP = 60.0


def connect(port):
    s = socket.create_connection(("127.0.0.1", port), timeout=GIVE_UP)
    s.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
    return s


def normal_request(port):
    """Seconds until a client that sends its request at once has the status line."""
    start = time.monotonic()
    s = connect(port)
    s.sendall(REQUEST)
    answer = b""
    try:
        while b"\r\n" not in answer:
            chunk = s.recv(4096)
            if not chunk:
                break
            answer += chunk
    except TimeoutError:
        answer = f"no answer within {GIVE_UP:.0f} s".encode()
    s.close()
    took = time.monotonic() - start
    status = answer.split(b"\r\n", 1)[0].decode("ascii", "replace")
    return took, status


def slow_connect(port):
    """A client that has sent the first byte of its request."""
    s = connect(port)
    s.send(REQUEST[:1])
    return s


def trickle(sockets, stop):
    """Sends the next byte of the request to every slow socket every 50 ms,
    never the blank line that would end it."""
    position = 1
    while not stop.is_set():
        for s in sockets:
            try:
                s.send(REQUEST[position % (len(REQUEST) - 4) : position % (len(REQUEST) - 4) + 1])
            except OSError:
                pass
        position += 1
        stop.wait(0.05)


def main():
    server = subprocess.Popen([SERVER, "--port", "0"], stdout=subprocess.PIPE, text=True)
    try:
        first = server.stdout.readline()
        port = int(first.rsplit(":", 1)[1].split("/", 1)[0])
        # The request log goes on; read it so that the pipe never fills.
        threading.Thread(target=lambda: [None for _ in server.stdout], daemon=True).start()

        took, status = normal_request(port)
        print(f"alone:                      {took * 1000:7.1f} ms  {status}")

        idle = [connect(port) for _ in range(CONNECTIONS)]
        took, status = normal_request(port)
        print(f"behind {CONNECTIONS} idle connections: {took * 1000:7.1f} ms  {status}")
        for s in idle:
            s.close()
        time.sleep(0.5)

        slow = [slow_connect(port) for _ in range(CONNECTIONS)]
        stop = threading.Event()
        sender = threading.Thread(target=trickle, args=(slow, stop))
        sender.start()
        took, status = normal_request(port)
        print(f"behind {CONNECTIONS} slow connections: {took * 1000:7.1f} ms  {status}")
        stop.set()
        sender.join()
        for s in slow:
            s.close()
    finally:
        server.terminate()
        server.wait(timeout=10)


if __name__ == "__main__":
    main()
