-- Wiki: pages, their revisions and who wrote them, kept in one SQLite file.
-- sqlite3 wiki.db < wiki_sqlite.sql
PRAGMA foreign_keys = ON;

CREATE TABLE IF NOT EXISTS user (
    user_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    name         TEXT NOT NULL UNIQUE COLLATE NOCASE,
    real_name    TEXT NOT NULL DEFAULT '',
    password     BLOB,
    email        TEXT,
    registered   TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP,
    edit_count   INTEGER NOT NULL DEFAULT 0 CHECK (edit_count >= 0)
);

CREATE TABLE IF NOT EXISTS namespace (
    ns_id        INTEGER PRIMARY KEY,
    name         VARCHAR(32) NOT NULL,
    talk_of      INTEGER REFERENCES namespace (ns_id)
);

CREATE TABLE IF NOT EXISTS page (
    page_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    ns_id        INTEGER NOT NULL DEFAULT 0 REFERENCES namespace (ns_id),
    title        VARCHAR(255) NOT NULL,
    is_redirect  BOOLEAN NOT NULL DEFAULT 0,
    latest       INTEGER,
    touched      DATETIME,
    length       INTEGER NOT NULL DEFAULT 0,
    UNIQUE (ns_id, title)
);
CREATE INDEX IF NOT EXISTS page_length ON page (length);

-- The text of every revision; revisions point at it, so that a revert stores nothing twice.
CREATE TABLE IF NOT EXISTS text (
    text_id      INTEGER PRIMARY KEY AUTOINCREMENT,
    content      BLOB NOT NULL,
    flags        TEXT NOT NULL DEFAULT 'utf-8'
);

CREATE TABLE IF NOT EXISTS revision (
    rev_id       INTEGER PRIMARY KEY AUTOINCREMENT,
    page_id      INTEGER NOT NULL REFERENCES page (page_id) ON DELETE CASCADE,
    text_id      INTEGER NOT NULL REFERENCES text (text_id),
    user_id      INTEGER REFERENCES user (user_id) ON DELETE SET NULL,
    comment      TEXT NOT NULL DEFAULT '',
    minor_edit   BOOLEAN NOT NULL DEFAULT 0,
    made         DATETIME NOT NULL DEFAULT (datetime('now')),
    parent_id    INTEGER REFERENCES revision (rev_id),
    sha1         CHAR(40) NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS revision_page_made ON revision (page_id, made DESC);
CREATE INDEX IF NOT EXISTS revision_user ON revision (user_id) WHERE user_id IS NOT NULL;

CREATE TABLE IF NOT EXISTS category (
    cat_title    VARCHAR(255) PRIMARY KEY,
    pages        INTEGER NOT NULL DEFAULT 0
) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS category_link (
    page_id      INTEGER NOT NULL REFERENCES page (page_id) ON DELETE CASCADE,
    cat_title    VARCHAR(255) NOT NULL REFERENCES category (cat_title) ON UPDATE CASCADE,
    sort_key     VARCHAR(230) NOT NULL DEFAULT '',
    PRIMARY KEY (page_id, cat_title)
) WITHOUT ROWID;

CREATE TABLE IF NOT EXISTS page_link (
    from_page    INTEGER NOT NULL REFERENCES page (page_id) ON DELETE CASCADE,
    to_ns        INTEGER NOT NULL,
    to_title     VARCHAR(255) NOT NULL,
    PRIMARY KEY (from_page, to_ns, to_title)
);
CREATE INDEX IF NOT EXISTS page_link_target ON page_link (to_ns, to_title);

CREATE TABLE IF NOT EXISTS image (
    img_name     VARCHAR(255) NOT NULL PRIMARY KEY,
    size         INTEGER NOT NULL DEFAULT 0,
    width        INTEGER NOT NULL DEFAULT 0,
    height       INTEGER NOT NULL DEFAULT 0,
    media_type   TEXT DEFAULT NULL,
    uploaded_by  INTEGER REFERENCES user (user_id),
    uploaded     DATETIME
);

CREATE TABLE IF NOT EXISTS watchlist (
    user_id      INTEGER NOT NULL REFERENCES user (user_id) ON DELETE CASCADE,
    ns_id        INTEGER NOT NULL,
    title        VARCHAR(255) NOT NULL,
    notified     DATETIME,
    PRIMARY KEY (user_id, ns_id, title)
);

CREATE TABLE IF NOT EXISTS recent_change (
    rc_id        INTEGER PRIMARY KEY AUTOINCREMENT,
    page_id      INTEGER REFERENCES page (page_id) ON DELETE SET NULL,
    rev_id       INTEGER,
    user_id      INTEGER,
    made         DATETIME NOT NULL,
    kind         SMALLINT NOT NULL DEFAULT 0 CHECK (kind IN (0, 1, 2, 3)),
    bot          BOOLEAN NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS recent_change_made ON recent_change (made);

CREATE TABLE IF NOT EXISTS user_group (
    user_id      INTEGER NOT NULL REFERENCES user (user_id) ON DELETE CASCADE,
    group_name   VARCHAR(32) NOT NULL,
    expires      DATETIME,
    PRIMARY KEY (user_id, group_name)
);

CREATE TABLE IF NOT EXISTS interwiki (
    prefix       VARCHAR(32) PRIMARY KEY NOT NULL,
    url          TEXT NOT NULL,
    local        BOOLEAN NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS site_stats (
    ss_row_id    INTEGER NOT NULL PRIMARY KEY CHECK (ss_row_id = 1),
    total_edits  BIGINT DEFAULT 0,
    good_articles BIGINT DEFAULT 0,
    users        BIGINT DEFAULT 0
);

CREATE VIEW IF NOT EXISTS page_latest AS
    SELECT p.page_id, p.title, r.made, u.name AS author
    FROM page p
    JOIN revision r ON r.rev_id = p.latest
    LEFT JOIN user u ON u.user_id = r.user_id;

CREATE TRIGGER IF NOT EXISTS revision_counts AFTER INSERT ON revision
BEGIN
    UPDATE user SET edit_count = edit_count + 1 WHERE user_id = NEW.user_id;
    UPDATE page SET latest = NEW.rev_id, touched = NEW.made WHERE page_id = NEW.page_id;
END;

INSERT INTO namespace (ns_id, name, talk_of) VALUES (0, '', NULL), (1, 'Talk', 0);
INSERT INTO site_stats (ss_row_id) VALUES (1);
