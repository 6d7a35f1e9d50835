#!/usr/bin/env python3
"""Writes the zip fixtures of the archive tests into this folder.

The archives are committed; the tests never run this script. Run it again (python3 and
Info-ZIP zip needed) only to change a fixture:  python3 make_fixtures.py
"""

import json
import os
import shutil
import stat
import struct
import subprocess
import tempfile
import zipfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
DATE = (2024, 5, 17, 9, 30, 0)

# The tree of the well-formed archives: a small inventory, a nested binary file, an empty folder.
INVENTORY = b'{"a_cat":[{"ID":"ITEM-1","name":"Lamp"}]}'
DATA = bytes((i * 7 + i // 13) % 256 for i in range(5000))
TREE = [
    ("Stowbook.json", INVENTORY, 0o644),
    ("notes.txt", b"A note about the lamp.\n", 0o644),
    ("folder/inner/data.bin", DATA, 0o644),
    ("private.txt", b"no owner read\n", 0o044),
    ("wide.txt", b"everyone may write\n", 0o777),
]


def info(name, mode=None, kind=stat.S_IFREG):
    entry = zipfile.ZipInfo(name, DATE)
    entry.compress_type = zipfile.ZIP_DEFLATED
    entry.create_system = 3
    if mode is not None:
        entry.external_attr = (kind | mode) << 16
    return entry


def write(name, entries, compression=zipfile.ZIP_DEFLATED):
    """entries: (ZipInfo or name, bytes) pairs, written in order."""
    path = os.path.join(HERE, name)
    with zipfile.ZipFile(path, "w", compression) as archive:
        for entry, data in entries:
            if isinstance(entry, str):
                entry = info(entry)
            entry.compress_type = compression
            archive.writestr(entry, data)
    return path


def patch(path, old, new):
    with open(path, "rb") as f:
        data = f.read()
    assert data.count(old) >= 1, (path, old)
    with open(path, "wb") as f:
        f.write(data.replace(old, new))


def python_made():
    entries = [(info(name, mode), data) for name, data, mode in TREE]
    folder = info("empty/", 0o755, stat.S_IFDIR)
    entries.append((folder, b""))
    write("python.zip", entries)


def infozip_made():
    work = tempfile.mkdtemp()
    try:
        for name, data, mode in TREE:
            path = os.path.join(work, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
            os.chmod(path, mode)
        os.makedirs(os.path.join(work, "empty"))
        stamp = 1715938200
        for root, dirs, files in os.walk(work):
            for name in dirs + files:
                os.utime(os.path.join(root, name), (stamp, stamp))
        target = os.path.join(HERE, "infozip.zip")
        if os.path.exists(target):
            os.remove(target)
        subprocess.run(["zip", "-r", "-q", target, "."], cwd=work, check=True)
    finally:
        shutil.rmtree(work)


def layouts():
    write("documents_prefix.zip", [
        (info("Documents/"), b""),
        ("Documents/Stowbook.json", INVENTORY),
        ("Documents/folder/data.bin", DATA),
    ])
    write("backslashes.zip", [
        ("Stowbook.json", INVENTORY),
        ("folder\\inner\\data.bin", DATA),
    ])
    # With the Zip64 limit lowered, sizes, offsets and the end record all take the Zip64 form
    # that only files of 4 GiB and more get otherwise.
    limit = zipfile.ZIP64_LIMIT
    zipfile.ZIP64_LIMIT = 1000
    try:
        write("zip64.zip", [("Stowbook.json", INVENTORY), ("folder/data.bin", DATA * 4),
                            ("folder/more.bin", DATA), ("after.txt", b"after the limit\n")])
    finally:
        zipfile.ZIP64_LIMIT = limit


def hostile():
    first = ("first.txt", b"written before the bad entry\n")
    write("dotdot.zip", [first, ("../x.txt", b"outside\n")])
    write("absolute.zip", [first, ("/abs.txt", b"outside\n")])
    write("backslash_dotdot.zip", [first, ("a\\..\\..\\x.txt", b"outside\n")])
    write("empty_name.zip", [first, ("", b"nameless\n")])
    path = write("nul.zip", [first, ("aXb.txt", b"nul\n")])
    patch(path, b"aXb.txt", b"a\x00b.txt")
    link = info("link", 0o777, stat.S_IFLNK)
    write("symlink.zip", [first, (link, b"../../outside")])
    write("duplicate.zip", [first, ("dup.txt", b"one\n"), ("dup.txt", b"two\n")])
    write("file_folder.zip", [first, ("a", b"a file\n"), ("a/b.txt", b"inside a folder\n")])

    bombs()

    # A good archive cut in half: its directory is gone.
    whole = write("truncated.zip", [first, ("data.bin", DATA * 4)])
    with open(whole, "rb") as f:
        data = f.read()
    with open(whole, "wb") as f:
        f.write(data[: len(data) // 2])

    # Stored, so that one changed byte leaves the data readable and only the CRC wrong.
    content = b"the content whose checksum no longer matches\n"
    path = write("badcrc.zip", [first, ("bad.txt", content)], zipfile.ZIP_STORED)
    patch(path, content, content.replace(b"content", b"CONTENT"))

    # Declares 10 bytes, inflates to 5000.
    path = write("oversize.zip", [first, ("big.bin", DATA)])
    with open(path, "rb") as f:
        data = bytearray(f.read())
    local = data.index(b"PK\x03\x04", 1)
    central = data.index(b"PK\x01\x02", local)
    central = data.index(b"PK\x01\x02", central + 1)
    data[local + 22 : local + 26] = (10).to_bytes(4, "little")
    data[central + 24 : central + 28] = (10).to_bytes(4, "little")
    with open(path, "wb") as f:
        f.write(data)


def deflated(data):
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    return packer.compress(data) + packer.flush()


def local_header(name, data, size, crc, extra=b""):
    return struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 8, 0, 0x58B1, crc, len(data),
                       size, len(name), len(extra)) + name + extra


def central_record(name, data, size, crc, offset, extra=b""):
    return struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 8, 0, 0x58B1, crc,
                       len(data), size, len(name), len(extra), 0, 0, 0, 0,
                       offset) + name + extra


def assembled(name, locals_, records):
    """locals_: local headers with their data, in order; records: central records."""
    body = b"".join(locals_)
    directory = b"".join(records)
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(records), len(records),
                      len(directory), len(body), 0)
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(body + directory + end)


def bombs():
    """Zip bombs as they are made, written byte by byte: what zipfile will not write."""
    first = b"written before the bad entry\n"
    first_data = deflated(first)
    first_crc = zlib.crc32(first)
    first_local = local_header(b"first.txt", first_data, len(first), first_crc) + first_data
    first_record = central_record(b"first.txt", first_data, len(first), first_crc, 0)

    # Ten entries that all point at one deflated mebibyte of zeros: none inflates further than
    # a blank scan does, but together they unpack the same data ten times over.
    zeros = bytes(1 << 20)
    kernel = deflated(zeros)
    crc = zlib.crc32(zeros)
    at = len(first_local)
    records = [first_record] + [
        central_record(b"bomb-%d.bin" % i, kernel, len(zeros), crc, at) for i in range(10)]
    assembled("overlap_bomb.zip",
              [first_local, local_header(b"bomb-0.bin", kernel, len(zeros), crc) + kernel],
              records)

    # One entry that declares two tebibytes (in its Zip64 field), more than any backup holds.
    size = 2 << 40
    extra = struct.pack("<HHQ", 1, 8, size)
    huge = deflated(bytes(4096))
    crc = zlib.crc32(bytes(4096))
    assembled("huge.zip",
              [first_local, local_header(b"huge.bin", huge, 0xFFFFFFFF, crc, extra) + huge],
              [first_record,
               central_record(b"huge.bin", huge, 0xFFFFFFFF, crc, len(first_local), extra)])


def inventories():
    """Backups of a documents folder with several inventories, in the older layout with
    "Documents/" in front: the primary one's data file at the root, every other one in the
    folder named by its file ID, the inventory list and its version copy beside them."""
    second, third = "ABCDEF-12", "FEDCBA-34"
    old = "/Users/someone/Library/Containers/Documents"

    def inventory(item, name, document, folder):
        return json.dumps({
            "a_cat": [{"ID": item, "name": name}],
            "documentsarray": [{"ID": document, "item_id": item, "name": name,
                                "path": f"{old}/{folder}{document}.jpg",
                                "thumbnail": f"{old}/{folder}{document}_t.jpg"}],
        }).encode()

    def files(folder, document):
        return [(f"Documents/{folder}{document}.jpg", document.encode() + b" photo"),
                (f"Documents/{folder}{document}_t.jpg", document.encode() + b" thumbnail")]

    def listing(ids, last):
        return json.dumps({"version": "4.0.0", "last_file": last, "file_list": [
            {"id": i, "name": f"Inventory {i}", "notes": ""} for i in ids]}).encode()

    # Made while the second inventory was open, before the primary one was ever saved.
    write("second_inventory.zip", [
        (info("Documents/"), b""),
        ("Documents/sbFiles.json", listing(["1", second], second)),
        ("Documents/version_backup_4.0.0.json", listing(["1"], "1")),
        (f"Documents/{second}/Stowbook.json", inventory("S1", "Sofa", "SD", second + "/")),
    ] + files(second + "/", "SD"))
    write("several_inventories.zip", [
        ("Documents/sbFiles.json", listing(["1", second, third], third)),
        ("Documents/Stowbook.json", inventory("P1", "Piano", "PD", "")),
        (f"Documents/{second}/Stowbook.json", inventory("S1", "Sofa", "SD", second + "/")),
        (f"Documents/{third}/Stowbook.json", inventory("F1", "Fridge", "FD", third + "/")),
    ] + files("", "PD") + files(second + "/", "SD") + files(third + "/", "FD"))


def foreign_made():
    """A sound zip of someone's photos: no backup of an inventory."""
    write("foreign.zip", [("holiday/beach.jpg", b"not really a photo"),
                          ("holiday/notes.txt", b"Sun, sand, no inventory.\n")])


def extras():
    """An empty zip, and a backup that carries what no backup holds: the resource forks and
    folders an archiver of another system adds, a film, files deeper down and one no record
    names; besides the data file, the photo and thumbnail a document names, the copy of the
    data file set aside and a receipt stored under its document's ID alone. And a backup
    whose photo fails its CRC check."""
    write("empty.zip", [])
    photo = "/Users/someone/Documents/D1.jpg"
    data = json.dumps({
        "a_cat": [{"ID": "ITEM-1", "name": "Lamp", "desc": "", "notes": "/"}],
        "documentsarray": [
            {"ID": "D1", "item_id": "ITEM-1", "name": "Lamp", "path": photo,
             "thumbnail": photo.replace(".jpg", "_t.jpg")},
            {"ID": "D2", "item_id": "ITEM-1", "name": "Receipt"}],
    }).encode()
    write("extra_entries.zip", [
        ("Stowbook.json", data),
        ("Stowbook.json.bak", data),
        ("D1.jpg", b"the lamp photo"),
        ("D1_t.jpg", b"the lamp thumbnail"),
        ("D2.pdf", b"%PDF-1.4 the receipt"),
        ("D2_t.jpg", b"the receipt thumbnail"),
        ("__MACOSX/._Stowbook.json", b"resource fork"),
        (".DS_Store", b"finder settings"),
        ("holiday.mov", b"a film"),
        ("deep/down/notes.txt", b"not an inventory's"),
        ("stray.jpg", b"named by no record"),
    ])
    # A backup whose photo fails its checksum; stored, as badcrc.zip.
    content = b"the photo whose checksum no longer matches\n"
    path = write("badcrc_backup.zip", [("Stowbook.json", data), ("D1.jpg", content)],
                 zipfile.ZIP_STORED)
    patch(path, content, content.replace(b"photo", b"PHOTO"))


if __name__ == "__main__":
    python_made()
    infozip_made()
    layouts()
    hostile()
    inventories()
    foreign_made()
    extras()
