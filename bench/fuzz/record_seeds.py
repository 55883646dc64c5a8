#!/usr/bin/env python3
"""Records seed inputs of the fuzz targets from a running txp-server with demo
data: the answers the console's repositories read (each behind the selector
byte of the reader that reads it), an error answer, the workbooks the server
exports, the demo picture, the request bodies the console sends and one
multipart upload request as it travels on the wire.

Usage: bench/fuzz/record_seeds.py <txp-server binary> <corpus dir>
The server is started on the loopback interface with a scratch database and
stopped again. Only small answers are kept (corpora stay in the tree)."""

import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time
import urllib.error
import urllib.parse
import urllib.request

APP_ID = "txp.admin.console"
PHONE = "1000000001"
MAX_SEED_BYTES = 24 * 1024


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Server:
    def __init__(self, binary):
        self.port = free_port()
        self.scratch = tempfile.mkdtemp(prefix="txp-seeds-")
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        self.process = subprocess.Popen(
            [binary, "--host", "127.0.0.1", "--port", str(self.port), "--db", os.path.join(self.scratch, "demo.sqlite"),
             "--files-dir", os.path.join(self.scratch, "files"), "--demo", "--otp-code", "123456"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        self.base = "http://127.0.0.1:%d" % self.port
        self.token = None
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.2).close()
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("txp-server did not start")

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def call(self, method, path, query=None, body=None, headers=None, content_type="application/json"):
        url = self.base + path + ("?" + urllib.parse.urlencode(query) if query else "")
        data = None
        if body is not None:
            data = body if isinstance(body, bytes) else json.dumps(body).encode()
        request = urllib.request.Request(url, data=data, method=method)
        if data is not None:
            request.add_header("Content-Type", content_type)
        if self.token:
            request.add_header("Authorization", "Bearer " + self.token)
        for name, value in (headers or {}).items():
            request.add_header(name, value)
        try:
            with urllib.request.urlopen(request, timeout=30) as reply:
                return reply.status, dict(reply.headers), reply.read()
        except urllib.error.HTTPError as error:
            return error.code, dict(error.headers), error.read()


def save(folder, name, data):
    if len(data) > MAX_SEED_BYTES:
        print("skipped %s/%s: %d bytes" % (os.path.basename(folder), name, len(data)))
        return
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def multipart(fields, boundary="----txpFormBoundary7MA4YWxkTrZu0gW"):
    """The form as the console's body encoder writes it: fields are
    (name, data, file name or None, content type or None)."""
    parts = []
    for name, data, filename, content_type in fields:
        head = 'Content-Disposition: form-data; name="%s"' % name
        if filename:
            head += '; filename="%s"' % filename
        head += "\r\n"
        if content_type:
            head += "Content-Type: %s\r\n" % content_type
        parts.append(b"--" + boundary.encode() + b"\r\n" + head.encode() + b"\r\n" + data + b"\r\n")
    return b"".join(parts) + b"--" + boundary.encode() + b"--\r\n", "multipart/form-data; boundary=" + boundary


def main():
    binary, corpus = sys.argv[1], sys.argv[2]
    records = os.path.join(corpus, "fuzz_records")
    server = Server(binary)
    try:
        status, headers, body = server.call("POST", "/auth/login", body={"phoneNum": PHONE, "timestamp": "2026-12-15 10:00:00"},
                                            headers={"PackageID": APP_ID})
        assert status == 200, (status, body)
        user = json.loads(body)
        save(records, "09_sign_in", b"\x09" + body)
        server.token = {k.lower(): v for k, v in headers.items()}["authorization"]
        country = {"countryCode": user.get("countryCode") or ""}
        server.call("POST", "/otp/send/" + PHONE, query=country, headers={"appId": APP_ID})
        query = dict(country, pinCode="123456")
        status, _, body = server.call("POST", "/otp/verify/" + PHONE, query=query, headers={"appId": APP_ID})
        save(records, "09_code_answer", b"\x09" + body)

        def record(selector, name, path, query=None, headers=None):
            status, _, body = server.call("GET", path, query=query, headers=headers)
            if status == 200 and len(body) > MAX_SEED_BYTES and body.startswith(b"["):
                body = json.dumps(json.loads(body)[:3]).encode()  # the first rows of a long list
            save(records, "%02d_%s" % (selector, name), bytes([selector]) + body)
            return json.loads(body) if status == 200 else None

        page = record(1, "workspaces_page", "/api/admin/workspaces", {"page": 0, "size": 10})
        workspace_id = page["content"][0]["workSpace"]["id"] if "workSpace" in page["content"][0] else None
        found = record(2, "workspace_search", "/api/workspace/search", {"query": "a"})
        if workspace_id is None:
            workspace_id = found[0]["id"]
        record(2, "user_responsibilities", "/api/admin/workspaces/user", {"userId": user["id"]})
        details = record(3, "workspace_details", "/api/admin/workspaces/" + workspace_id)
        save(records, "04_workspace", b"\x04" + json.dumps(found[0]).encode())
        ws = {"WorkSpaceID": workspace_id}
        record(0, "orders", "/api/orders", {"page": 0}, ws)
        branches = record(5, "branches", "/api/branches/workspace/" + workspace_id, headers=ws)
        record(6, "branches_page", "/api/branches/all", {"page": 0})
        record(7, "roles", "/api/roles")
        record(8, "workspace_users", "/api/responsibilities/all-users", headers={"WorkspaceID": workspace_id})
        record(8, "platform_users", "/api/manage/users/all")
        lists = record(11, "price_lists", "/api/price-list", {"workspaceId": workspace_id})
        price_list = None
        if lists:
            price_list = record(10, "price_list", "/api/price-list/" + lists[0]["id"])
            prices = record(12, "test_prices_page", "/api/price-list-tests", {"priceListId": lists[0]["id"], "page": 0})
            record(13, "test_price_search", "/api/price-list-tests/" + lists[0]["id"], {"query": "a"})
        tests = record(14, "master_tests_page", "/api/analysis/all", {"page": 0})
        record(15, "master_test_search", "/api/analysis/search", {"query": "a"})
        # An error answer: the body is plain text, read by the error message check.
        status, _, body = server.call("GET", "/api/admin/workspaces/no-such-workspace")
        save(records, "03_not_found_text", b"\x03" + body)

        # Workbooks the server exports.
        workbooks = os.path.join(corpus, "fuzz_workbook")
        form, content_type = multipart([("type", b"MasterTest", None, None)])
        status, _, body = server.call("POST", "/excel/export", body=form, content_type=content_type)
        if status == 200:
            save(workbooks, "master_tests.xlsx", body)
        if lists:
            form, content_type = multipart([("type", b"PriceList", None, None),
                                            ("productId", lists[0]["id"].encode(), None, None)])
            status, _, body = server.call("POST", "/excel/export", body=form, content_type=content_type)
            if status == 200:
                save(workbooks, "price_list.xlsx", body)

        # The demo picture, for the picture check and the upload request.
        status, _, picture = server.call("GET", "/storage/files/demo/avatar.png")
        assert status == 200, status
        save(os.path.join(corpus, "fuzz_picture_check"), "avatar.png", picture)
        metadata = json.dumps({"bucketName": "tarvex-files", "path": "profile_images"}).encode()
        form, content_type = multipart([("metadata", metadata, None, None),
                                        ("file", picture, "avatar.png", "image/png")])
        request = ("POST /storage/upload_file HTTP/1.1\r\nHost: 127.0.0.1\r\nappId: %s\r\n"
                   "Content-Type: %s\r\nContent-Length: %d\r\n\r\n" % (APP_ID, content_type, len(form))).encode() + form
        save(os.path.join(corpus, "fuzz_multipart"), "upload_avatar", request)
        save(os.path.join(corpus, "fuzz_multipart"), "upload_chunked",
             request.replace(b"Content-Length: %d\r\n" % len(form), b"Transfer-Encoding: chunked\r\n")
             .replace(b"\r\n\r\n" + form, b"\r\n\r\n%x\r\n" % len(form) + form + b"\r\n0\r\n\r\n", 1))

        # Request bodies the server reads, with the selector of fuzz_json_body.
        bodies = os.path.join(corpus, "fuzz_json_body")
        save(bodies, "0_workspace", b"\x00" + json.dumps(found[0]).encode())
        if branches:
            save(bodies, "1_branch", b"\x01" + json.dumps(branches[0]).encode())
        if price_list:
            save(bodies, "2_price_list", b"\x02" + json.dumps(price_list).encode())
        if lists and tests:
            save(bodies, "3_test_price", b"\x03" + json.dumps({
                "analysisId": tests["content"][0]["id"], "priceListId": lists[0]["id"], "price": 12.5,
                "duration": 2, "active": 1, "commissionFies": 0.1, "fixedFies": 3, "instructions": "Fasting",
                "phoneNum": "+20 1000000001"}).encode())
    finally:
        server.stop()


if __name__ == "__main__":
    main()
