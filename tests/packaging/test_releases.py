"""packaging/releases.py: CHANGELOG.md's sections as AppStream releases."""

import importlib.util
import os

import pytest

found = importlib.util.spec_from_file_location(
    "releases", os.path.join(os.environ["ZARVEL_SOURCE_DIR"], "packaging", "releases.py"))
releases = importlib.util.module_from_spec(found)
found.loader.exec_module(releases)

CHANGELOG = """# Changelog

Intro.

## Versions

Rules, no release.

## [Unreleased]

To be released as 1.2, the version the build states.

### Added

- **Format:** a `--flag` that
  continues on a second line & more, see [the docs](docs/x.md).
- Another <item>.

## [1.1] - 2026-12-22

A paragraph
of two lines.
"""


def test_sections_become_releases(monkeypatch):
    monkeypatch.setenv("SOURCE_DATE_EPOCH", "1767225600")  # 2026-01-01
    assert releases.releases(CHANGELOG) == "\n".join([
        "  <releases>",
        '    <release version="1.2" date="2026-01-01" type="development">',
        "      <description>",
        "        <p>Added</p>",
        "        <ul>",
        "          <li>Format: a <code>--flag</code> that continues on a second line &amp; more,"
        " see the docs.</li>",
        "          <li>Another &lt;item&gt;.</li>",
        "        </ul>",
        "      </description>",
        "    </release>",
        '    <release version="1.1" date="2026-12-22">',
        "      <description>",
        "        <p>A paragraph of two lines.</p>",
        "      </description>",
        "    </release>",
        "  </releases>"])


@pytest.mark.parametrize("text,message", [
    ("## [Unreleased]\n\n- a change\n", "names no version"),
    ("## [1.0]\n\n- a change\n", "no date"),
], ids=["UnreleasedWithoutVersion", "ReleaseWithoutDate"])
def test_refuses_sections_it_cannot_date(text, message):
    with pytest.raises(SystemExit, match=message):
        releases.releases(text)
