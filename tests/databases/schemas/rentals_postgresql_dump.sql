--
-- PostgreSQL database dump
--

-- Dumped from database version 15.14 (Debian 15.14-0+deb12u1)
-- Dumped by pg_dump version 15.14 (Debian 15.14-0+deb12u1)

SET statement_timeout = 0;
SET lock_timeout = 0;
SET idle_in_transaction_session_timeout = 0;
SET client_encoding = 'UTF8';
SET standard_conforming_strings = on;
SELECT pg_catalog.set_config('search_path', '', false);
SET check_function_bodies = false;
SET xmloption = content;
SET client_min_messages = warning;
SET row_security = off;

--
-- Name: mpaa_rating; Type: TYPE; Schema: public; Owner: tester
--

CREATE TYPE public.mpaa_rating AS ENUM (
    'G',
    'PG',
    'PG-13',
    'R',
    'NC-17'
);


--
-- Name: last_updated(); Type: FUNCTION; Schema: public; Owner: tester
--

CREATE FUNCTION public.last_updated() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
BEGIN
    NEW.last_update = CURRENT_TIMESTAMP;
    RETURN NEW;
END $$;


--
-- Name: category_category_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.category_category_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: category; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.category (
    category_id integer DEFAULT nextval('public.category_category_id_seq'::regclass) NOT NULL,
    name character varying(25) COLLATE pg_catalog."C" NOT NULL,
    last_update timestamp without time zone DEFAULT now() NOT NULL
);


--
-- Name: film_film_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.film_film_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


--
-- Name: film; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.film (
    film_id integer DEFAULT nextval('public.film_film_id_seq'::regclass) NOT NULL,
    title character varying(128) NOT NULL,
    description text,
    rental_rate numeric(4,2) DEFAULT 4.99 NOT NULL,
    rating public.mpaa_rating DEFAULT 'G'::public.mpaa_rating,
    special_features text[],
    last_update timestamp without time zone DEFAULT now() NOT NULL
);


--
-- Name: film_category; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.film_category (
    film_id integer NOT NULL,
    category_id integer NOT NULL,
    last_update timestamp without time zone DEFAULT now() NOT NULL
);


--
-- Name: category_films; Type: VIEW; Schema: public; Owner: tester
--

CREATE VIEW public.category_films AS
 SELECT c.category_id,
    c.name,
    ( SELECT string_agg((f.title)::text, ', '::text ORDER BY f.title) AS string_agg
           FROM (public.film_category fc
             JOIN public.film f ON ((f.film_id = fc.film_id)))
          WHERE (fc.category_id = c.category_id)) AS films
   FROM public.category c;


--
-- Name: film_text; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.film_text (
    film_id integer NOT NULL,
    title character varying(255) NOT NULL,
    description text
);


--
-- Data for Name: category; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.category (category_id, name, last_update) FROM stdin;
1	Action	2006-02-15 09:46:27
2	Comedy	2006-02-15 09:46:27
3	Drama	2006-02-15 09:46:27
\.


--
-- Data for Name: film; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.film (film_id, title, description, rental_rate, rating, special_features, last_update) FROM stdin;
1	ACADEMY DINOSAUR	A Epic Drama of a Feminist	0.99	PG	{"Deleted Scenes","Behind the Scenes"}	2006-02-15 10:03:42
2	ACE GOLDFINGER	A Astounding Epistle of a Database Administrator	4.99	G	{Trailers,"Deleted Scenes"}	2006-02-15 10:03:42
3	ADAPTATION HOLES	A Astounding Reflection of a Lumberjack	2.99	NC-17	{Trailers}	2006-02-15 10:03:42
\.


--
-- Data for Name: film_category; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.film_category (film_id, category_id, last_update) FROM stdin;
1	3	2006-02-15 10:07:09
2	1	2006-02-15 10:07:09
3	2	2006-02-15 10:07:09
\.


--
-- Data for Name: film_text; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.film_text (film_id, title, description) FROM stdin;
1	ACADEMY DINOSAUR	A Epic Drama of a Feminist
2	ACE GOLDFINGER	A Astounding Epistle of a Database Administrator
3	ADAPTATION HOLES	A Astounding Reflection of a Lumberjack
\.


--
-- Name: category_category_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.category_category_id_seq', 3, true);


--
-- Name: film_film_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.film_film_id_seq', 3, true);


--
-- Name: category category_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.category
    ADD CONSTRAINT category_pkey PRIMARY KEY (category_id);


--
-- Name: film_category film_category_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.film_category
    ADD CONSTRAINT film_category_pkey PRIMARY KEY (film_id, category_id);


--
-- Name: film film_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.film
    ADD CONSTRAINT film_pkey PRIMARY KEY (film_id);


--
-- Name: film_text film_text_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.film_text
    ADD CONSTRAINT film_text_pkey PRIMARY KEY (film_id);


--
-- Name: idx_title; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX idx_title ON public.film USING btree (title);


--
-- Name: film last_updated; Type: TRIGGER; Schema: public; Owner: tester
--

CREATE TRIGGER last_updated BEFORE UPDATE ON public.film FOR EACH ROW EXECUTE FUNCTION public.last_updated();


--
-- Name: film_category film_category_category_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.film_category
    ADD CONSTRAINT film_category_category_id_fkey FOREIGN KEY (category_id) REFERENCES public.category(category_id) ON UPDATE CASCADE ON DELETE RESTRICT;


--
-- Name: film_category film_category_film_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.film_category
    ADD CONSTRAINT film_category_film_id_fkey FOREIGN KEY (film_id) REFERENCES public.film(film_id) ON UPDATE CASCADE ON DELETE RESTRICT;


--
-- PostgreSQL database dump complete
--

