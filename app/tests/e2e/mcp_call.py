#!/usr/bin/env python3
"""Calls one tool of a running studio's tool server as an outside agent does: the port and token
from the instance registry, an event stream for the answers and posts for the requests.
Usage: mcp_call.py REGISTRY PID TOOL [JSON_ARGUMENTS | @FILE_OF_THEM]. Prints the result's text;
exits 1 when the result is an error, 2 when the call itself failed. With MCP_IMAGE_OUT set, the
result's first image is written to that file."""
import base64
import http.client
import os
import json
import sys


def events(response):
    """Yields (event, data) of a server-sent-events stream."""
    kind, data = 'message', []
    while True:
        line = response.fp.readline()
        if not line:
            return
        line = line.decode('utf-8').rstrip('\r\n')
        if not line:
            if data:
                yield kind, '\n'.join(data)
            kind, data = 'message', []
        elif line.startswith('event:'):
            kind = line[6:].strip()
        elif line.startswith('data:'):
            data.append(line[5:].lstrip())


def main():
    registry, pid, tool = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    given = sys.argv[4] if len(sys.argv) > 4 else '{}'
    # Arguments too long for a command line come in a file.
    arguments = json.loads(open(given[1:]).read() if given.startswith('@') else given)
    entry = next(e for e in json.load(open(registry)) if e['pid'] == pid)
    port, auth = entry['mcpPort'], {'Authorization': 'Bearer ' + entry['token']}
    stream = http.client.HTTPConnection('127.0.0.1', port, timeout=60)
    stream.request('GET', '/tovik-mcp', headers={**auth, 'Accept': 'text/event-stream'})
    response = stream.getresponse()
    if response.status != 200:
        sys.exit(f'the stream answered {response.status}')
    incoming = events(response)
    kind, endpoint = next(incoming)
    if kind != 'endpoint':
        sys.exit(f'the stream began with {kind}')

    def post(message):
        connection = http.client.HTTPConnection('127.0.0.1', port, timeout=60)
        connection.request('POST', endpoint, body=json.dumps(message),
                           headers={**auth, 'Content-Type': 'application/json'})
        answer = connection.getresponse()
        answer.read()
        if answer.status not in (200, 202):
            sys.exit(f'a post answered {answer.status}')

    def answer_to(request_id):
        for kind, data in incoming:
            message = json.loads(data)
            if kind == 'message' and message.get('id') == request_id:
                return message
        sys.exit('the stream ended before the answer')

    post({'jsonrpc': '2.0', 'id': 1, 'method': 'initialize',
          'params': {'protocolVersion': '2025-06-18', 'capabilities': {},
                     'clientInfo': {'name': 'git-e2e', 'version': '1.0.0'}}})
    answer_to(1)
    post({'jsonrpc': '2.0', 'method': 'notifications/initialized'})
    post({'jsonrpc': '2.0', 'id': 2, 'method': 'tools/call', 'params': {'name': tool, 'arguments': arguments}})
    message = answer_to(2)
    if 'result' not in message:
        print(json.dumps(message))
        sys.exit(2)
    result = message['result']
    image_out = os.environ.get('MCP_IMAGE_OUT')
    images = [item for item in result.get('content', []) if item.get('type') == 'image']
    if image_out and images:
        with open(image_out, 'wb') as picture:
            picture.write(base64.b64decode(images[0]['data']))
    print(''.join(item.get('text', '') for item in result.get('content', [])))
    sys.exit(1 if result.get('isError') else 0)


if __name__ == '__main__':
    main()
