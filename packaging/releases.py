#!/usr/bin/python3
"""The AppStream <releases> of CHANGELOG.md, written into the metainfo template.

Usage: releases.py CHANGELOG.md TEMPLATE OUTPUT. Every "## [VERSION] - DATE" section becomes
a <release>, newest first, its lists and paragraphs the release's description; the
"## [Unreleased]" section, "To be released as VERSION", becomes a development release of that
version, dated by SOURCE_DATE_EPOCH (else today). The line "<!-- RELEASES -->" of TEMPLATE is
replaced by them, so that the notes a software centre shows cannot drift from the changelog.
"""

import datetime
import html
import os
import re
import sys


def inline(text):
    """Markdown's inline marks as AppStream's: `code` stays code, **strong** and links plain."""
    out = []
    for i, part in enumerate(re.split(r"`([^`]*)`", text)):
        if i % 2:
            out.append("<code>" + html.escape(part, quote=False) + "</code>")
            continue
        part = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", part)
        part = part.replace("**", "")
        out.append(html.escape(part, quote=False))
    return "".join(out)


def description(lines):
    """A section's body: "### Added" and paragraphs as <p>, runs of "- " items as <ul>."""
    blocks = []  # ("p", text) or ("ul", [items])
    for line in lines:
        stripped = line.strip()
        if not stripped:
            blocks.append(None)
        elif stripped.startswith("### "):
            blocks.append(("p", stripped[4:]))
            blocks.append(None)
        elif line.startswith("- "):
            if not blocks or not blocks[-1] or blocks[-1][0] != "ul":
                blocks.append(("ul", []))
            blocks[-1][1].append(stripped[2:])
        elif blocks and blocks[-1] and blocks[-1][0] == "ul" and line.startswith("  "):
            blocks[-1][1][-1] += " " + stripped
        elif blocks and blocks[-1] and blocks[-1][0] == "p":
            blocks[-1] = ("p", blocks[-1][1] + " " + stripped)
        else:
            blocks.append(("p", stripped))
    out = []
    for block in blocks:
        if block is None:
            continue
        if block[0] == "p":
            out.append("        <p>" + inline(block[1]) + "</p>")
        else:
            out.append("        <ul>")
            out.extend("          <li>" + inline(item) + "</li>" for item in block[1])
            out.append("        </ul>")
    return out


def releases(changelog):
    sections = []  # (heading, body lines)
    for line in changelog.splitlines():
        if line.startswith("## ["):
            sections.append((line, []))
        elif line.startswith("## "):
            sections.append((None, []))  # a section that is no release ("## Versions")
        elif sections:
            sections[-1][1].append(line)
    today = datetime.datetime.fromtimestamp(
        int(os.environ.get("SOURCE_DATE_EPOCH", datetime.datetime.now().timestamp())),
        datetime.timezone.utc).date().isoformat()
    out = ["  <releases>"]
    for heading, body in sections:
        if heading is None:
            continue
        m = re.match(r"## \[([^\]]+)\](?: - (\d{4}-\d{2}-\d{2}))?", heading)
        version, date = m.group(1), m.group(2)
        kind = ""
        if version == "Unreleased":
            planned = next((re.match(r"To be released as ([0-9.]+)", l) for l in body
                            if l.startswith("To be released as")), None)
            if not planned:
                sys.exit("releases.py: the Unreleased section names no version")
            version, date, kind = planned.group(1), today, ' type="development"'
            body = [l for l in body if not l.startswith("To be released as")]
        if not date:
            sys.exit("releases.py: no date in " + heading)
        out.append(f'    <release version="{version}" date="{date}"{kind}>')
        out.append("      <description>")
        out.extend(description(body))
        out.append("      </description>")
        out.append("    </release>")
    out.append("  </releases>")
    return "\n".join(out)


def main():
    changelog, template, output = sys.argv[1:4]
    with open(changelog, encoding="utf-8") as f:
        notes = releases(f.read())
    with open(template, encoding="utf-8") as f:
        text = f.read()
    if "<!-- RELEASES -->" not in text:
        sys.exit("releases.py: no <!-- RELEASES --> line in " + template)
    with open(output, "w", encoding="utf-8") as f:
        f.write(text.replace("  <!-- RELEASES -->", notes))


if __name__ == "__main__":
    main()
