"""A TLS server on 127.0.0.1 for the fetch tests: answers every request with a fixed body.

    tls_server.py CERTIFICATE KEY BODY

Prints the port it listens on, then serves until it is ended.
"""

import socket
import ssl
import sys

cert, key, body = sys.argv[1], sys.argv[2], sys.argv[3].encode()
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
listener.bind(("127.0.0.1", 0))
listener.listen(8)
print(listener.getsockname()[1], flush=True)

while True:
    client, _ = listener.accept()
    client.settimeout(5)
    try:
        with context.wrap_socket(client, server_side=True) as tls:
            request = b""
            while b"\r\n\r\n" not in request:
                chunk = tls.recv(4096)
                if not chunk:
                    break
                request += chunk
            tls.sendall(b"HTTP/1.0 200 OK\r\nContent-Length: %d\r\n\r\n%s" % (len(body), body))
    except (OSError, ssl.SSLError):
        pass  # a client that refuses the certificate ends the handshake
    finally:
        client.close()
