#!/bin/sh
# Makes the test certificates in folder $1 with the openssl command (EC keys, quick to make):
#   ca.crt / ca.key             the test certificate authority, the only one the tests trust
#   server.crt / server.key     the HTTPS server on 127.0.0.1, issued by the test authority
#   publisher.crt / .key        code signing, CN "Loxera Test Publisher", issued by the authority
#   other.crt / .key            code signing, CN "Someone Else", issued by the authority
#   expired.crt / .key          code signing, CN "Loxera Test Publisher", validity already over
#   untrusted.crt / .key        code signing, CN "Loxera Test Publisher", self-issued
#   notcode.crt / .key          CN "Loxera Test Publisher", issued by the authority for e-mail only
set -eu
cd "$1"

key() { openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:prime256v1 -out "$1.key" 2>/dev/null; }

# issue NAME CN DAYS EXTENSIONS: a certificate for NAME.key issued by the test authority.
issue() {
    key "$1"
    openssl req -new -key "$1.key" -subj "/CN=$2" -out "$1.csr" 2>/dev/null
    printf '%s\n' "$4" > "$1.ext"
    openssl x509 -req -in "$1.csr" -CA ca.crt -CAkey ca.key -CAcreateserial -days "$3" \
        -extfile "$1.ext" -out "$1.crt" 2>/dev/null
}

key ca
openssl req -x509 -key ca.key -subj "/CN=Loxera Test CA" -days 2 -out ca.crt \
    -addext "basicConstraints=critical,CA:true" -addext "keyUsage=critical,keyCertSign" 2>/dev/null

code="extendedKeyUsage=codeSigning"
issue server "127.0.0.1" 2 "subjectAltName=IP:127.0.0.1,DNS:localhost"
issue publisher "Loxera Test Publisher" 2 "$code"
issue other "Someone Else" 2 "$code"
issue expired "Loxera Test Publisher" -1 "$code"
issue notcode "Loxera Test Publisher" 2 "extendedKeyUsage=emailProtection"

key untrusted
openssl req -x509 -key untrusted.key -subj "/CN=Loxera Test Publisher" -days 2 \
    -addext "$code" -out untrusted.crt 2>/dev/null
