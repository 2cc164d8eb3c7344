PRAGMA foreign_keys=OFF;
BEGIN TRANSACTION;
CREATE TABLE category (
  category_id INTEGER PRIMARY KEY,
  name VARCHAR(25) NOT NULL,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
INSERT INTO category VALUES(1,'Action','2006-02-15 04:46:27');
INSERT INTO category VALUES(2,'Comedy','2006-02-15 04:46:27');
INSERT INTO category VALUES(3,'Drama','2006-02-15 04:46:27');
CREATE TABLE film (
  film_id INTEGER PRIMARY KEY,
  title VARCHAR(128) NOT NULL,
  description TEXT,
  rental_rate DECIMAL(4,2) NOT NULL DEFAULT 4.99,
  rating VARCHAR(10) DEFAULT 'G' CHECK (rating IN ('G','PG','PG-13','R','NC-17')),
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP
);
INSERT INTO film VALUES(1,'ACADEMY DINOSAUR','A Epic Drama of a Feminist',0.98999999999999999111,'PG','2006-02-15 05:03:42');
INSERT INTO film VALUES(2,'ACE GOLDFINGER','A Astounding Epistle of a Database Administrator',4.9900000000000002131,'G','2006-02-15 05:03:42');
INSERT INTO film VALUES(3,'ADAPTATION HOLES','A Astounding Reflection of a Lumberjack',2.9900000000000002131,'NC-17','2006-02-15 05:03:42');
CREATE TABLE film_category (
  film_id INTEGER NOT NULL REFERENCES film (film_id) ON UPDATE CASCADE,
  category_id INTEGER NOT NULL REFERENCES category (category_id) ON UPDATE CASCADE,
  last_update TIMESTAMP NOT NULL DEFAULT CURRENT_TIMESTAMP,
  PRIMARY KEY (film_id, category_id)
);
INSERT INTO film_category VALUES(1,3,'2006-02-15 05:07:09');
INSERT INTO film_category VALUES(2,1,'2006-02-15 05:07:09');
INSERT INTO film_category VALUES(3,2,'2006-02-15 05:07:09');
CREATE TABLE film_text (
  film_id INTEGER NOT NULL PRIMARY KEY,
  title VARCHAR(255) NOT NULL,
  description TEXT
);
INSERT INTO film_text VALUES(1,'ACADEMY DINOSAUR','A Epic Drama of a Feminist');
INSERT INTO film_text VALUES(2,'ACE GOLDFINGER','A Astounding Epistle of a Database Administrator');
INSERT INTO film_text VALUES(3,'ADAPTATION HOLES','A Astounding Reflection of a Lumberjack');
CREATE INDEX idx_title ON film (title);
CREATE TRIGGER ins_film AFTER INSERT ON film BEGIN
  INSERT INTO film_text (film_id, title, description) VALUES (new.film_id, new.title, new.description);
END;
CREATE TRIGGER upd_film AFTER UPDATE ON film BEGIN
  UPDATE film_text SET title = new.title, film_id = new.film_id WHERE film_id = old.film_id;
END;
CREATE TRIGGER del_film AFTER DELETE ON film BEGIN
  DELETE FROM film_text WHERE film_id = old.film_id;
END;
CREATE VIEW category_films AS
  SELECT c.category_id, c.name,
    (SELECT group_concat(f.title, ', ') FROM film_category fc JOIN film f ON f.film_id = fc.film_id
      WHERE fc.category_id = c.category_id) AS films
  FROM category c;
COMMIT;
