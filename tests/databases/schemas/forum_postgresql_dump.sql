\connect postgres

--
-- PostgreSQL database dump
--

\restrict eLLthwSpJC7aqJHltq9FO142edaYV10ZFMoL9HxscY8fgC42YMgnXAkPkTybEJA

-- Dumped from database version 15.18 (Debian 15.18-0+deb12u1)
-- Dumped by pg_dump version 15.18 (Debian 15.18-0+deb12u1)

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
-- Name: email_address; Type: DOMAIN; Schema: public; Owner: tester
--

CREATE DOMAIN public.email_address AS character varying(254)
	CONSTRAINT email_address_check CHECK (((VALUE)::text ~~ '%_@_%'::text));


ALTER DOMAIN public.email_address OWNER TO tester;

--
-- Name: post_state; Type: TYPE; Schema: public; Owner: tester
--

CREATE TYPE public.post_state AS ENUM (
    'draft',
    'published',
    'hidden'
);


ALTER TYPE public.post_state OWNER TO tester;

--
-- Name: post_search_update(); Type: FUNCTION; Schema: public; Owner: tester
--

CREATE FUNCTION public.post_search_update() RETURNS trigger
    LANGUAGE plpgsql
    AS $$
begin
    new.search := to_tsvector('simple', coalesce(new.body, ''));
    return new;
end;
$$;


ALTER FUNCTION public.post_search_update() OWNER TO tester;

SET default_tablespace = '';

SET default_table_access_method = heap;

--
-- Name: attachment; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.attachment (
    attachment_id integer NOT NULL,
    post_id bigint NOT NULL,
    file_name character varying(255) NOT NULL,
    mime_type character varying(100) DEFAULT 'application/octet-stream'::character varying NOT NULL,
    size_bytes integer NOT NULL,
    content bytea,
    CONSTRAINT attachment_size_bytes_check CHECK (((size_bytes >= 0) AND (size_bytes <= 10485760)))
);


ALTER TABLE public.attachment OWNER TO tester;

--
-- Name: attachment_attachment_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.attachment_attachment_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.attachment_attachment_id_seq OWNER TO tester;

--
-- Name: attachment_attachment_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.attachment_attachment_id_seq OWNED BY public.attachment.attachment_id;


--
-- Name: ban; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.ban (
    ban_id integer NOT NULL,
    user_id integer,
    ip_address inet,
    reason text,
    until timestamp without time zone,
    CONSTRAINT ban_check CHECK (((user_id IS NOT NULL) OR (ip_address IS NOT NULL)))
);


ALTER TABLE public.ban OWNER TO tester;

--
-- Name: ban_ban_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.ban_ban_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.ban_ban_id_seq OWNER TO tester;

--
-- Name: ban_ban_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.ban_ban_id_seq OWNED BY public.ban.ban_id;


--
-- Name: board; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.board (
    board_id integer NOT NULL,
    category_id integer NOT NULL,
    parent_id integer,
    title character varying(100) NOT NULL,
    description text DEFAULT ''::text,
    topics integer DEFAULT 0 NOT NULL,
    locked boolean DEFAULT false NOT NULL
);


ALTER TABLE public.board OWNER TO tester;

--
-- Name: board_board_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.board_board_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.board_board_id_seq OWNER TO tester;

--
-- Name: board_board_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.board_board_id_seq OWNED BY public.board.board_id;


--
-- Name: category; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.category (
    category_id integer NOT NULL,
    title character varying(100) NOT NULL,
    "position" smallint DEFAULT 0 NOT NULL
);


ALTER TABLE public.category OWNER TO tester;

--
-- Name: category_category_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.category_category_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.category_category_id_seq OWNER TO tester;

--
-- Name: category_category_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.category_category_id_seq OWNED BY public.category.category_id;


--
-- Name: forum_setting; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.forum_setting (
    name character varying(64) NOT NULL,
    value text DEFAULT ''::text NOT NULL
);


ALTER TABLE public.forum_setting OWNER TO tester;

--
-- Name: forum_user_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.forum_user_seq
    START WITH 1000
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.forum_user_seq OWNER TO tester;

--
-- Name: forum_user; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.forum_user (
    user_id integer DEFAULT nextval('public.forum_user_seq'::regclass) NOT NULL,
    login character varying(40) NOT NULL,
    email public.email_address NOT NULL,
    joined timestamp with time zone DEFAULT now() NOT NULL,
    posts integer DEFAULT 0 NOT NULL,
    is_admin boolean DEFAULT false NOT NULL,
    signature text,
    CONSTRAINT forum_user_posts_check CHECK ((posts >= 0))
);


ALTER TABLE public.forum_user OWNER TO tester;

--
-- Name: TABLE forum_user; Type: COMMENT; Schema: public; Owner: tester
--

COMMENT ON TABLE public.forum_user IS 'Everyone who may sign in';


--
-- Name: COLUMN forum_user.login; Type: COMMENT; Schema: public; Owner: tester
--

COMMENT ON COLUMN public.forum_user.login IS 'The name shown beside each post';


--
-- Name: group_member; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.group_member (
    group_id integer NOT NULL,
    user_id integer NOT NULL,
    since date DEFAULT CURRENT_DATE
);


ALTER TABLE public.group_member OWNER TO tester;

--
-- Name: poll; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.poll (
    poll_id integer NOT NULL,
    topic_id bigint NOT NULL,
    question character varying(255) NOT NULL,
    closes timestamp without time zone
);


ALTER TABLE public.poll OWNER TO tester;

--
-- Name: poll_option; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.poll_option (
    poll_id integer NOT NULL,
    option_no smallint NOT NULL,
    label character varying(100) NOT NULL
);


ALTER TABLE public.poll_option OWNER TO tester;

--
-- Name: poll_poll_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.poll_poll_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.poll_poll_id_seq OWNER TO tester;

--
-- Name: poll_poll_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.poll_poll_id_seq OWNED BY public.poll.poll_id;


--
-- Name: poll_vote; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.poll_vote (
    poll_id integer NOT NULL,
    option_no smallint NOT NULL,
    user_id integer NOT NULL
);


ALTER TABLE public.poll_vote OWNER TO tester;

--
-- Name: post; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.post (
    post_id bigint NOT NULL,
    topic_id bigint NOT NULL,
    author_id integer,
    state public.post_state DEFAULT 'published'::public.post_state NOT NULL,
    body text NOT NULL,
    posted timestamp without time zone DEFAULT now() NOT NULL,
    edited timestamp without time zone,
    search tsvector
);


ALTER TABLE public.post OWNER TO tester;

--
-- Name: COLUMN post.search; Type: COMMENT; Schema: public; Owner: tester
--

COMMENT ON COLUMN public.post.search IS 'Kept by the trigger below';


--
-- Name: post_post_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.post_post_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.post_post_id_seq OWNER TO tester;

--
-- Name: post_post_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.post_post_id_seq OWNED BY public.post.post_id;


--
-- Name: private_message; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.private_message (
    message_id integer NOT NULL,
    sender_id integer,
    recipient_id integer NOT NULL,
    subject character varying(200) DEFAULT '(no subject)'::character varying NOT NULL,
    body text NOT NULL,
    sent timestamp without time zone DEFAULT now() NOT NULL,
    read_at timestamp without time zone
);


ALTER TABLE public.private_message OWNER TO tester;

--
-- Name: private_message_message_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.private_message_message_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.private_message_message_id_seq OWNER TO tester;

--
-- Name: private_message_message_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.private_message_message_id_seq OWNED BY public.private_message.message_id;


--
-- Name: subscription; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.subscription (
    user_id integer NOT NULL,
    topic_id bigint NOT NULL,
    notify boolean DEFAULT true NOT NULL
);


ALTER TABLE public.subscription OWNER TO tester;

--
-- Name: topic; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.topic (
    topic_id bigint NOT NULL,
    board_id integer NOT NULL,
    author_id integer,
    subject character varying(200) NOT NULL,
    created timestamp without time zone DEFAULT now() NOT NULL,
    views bigint DEFAULT 0 NOT NULL,
    sticky boolean DEFAULT false NOT NULL
);


ALTER TABLE public.topic OWNER TO tester;

--
-- Name: topic_summary; Type: VIEW; Schema: public; Owner: tester
--

CREATE VIEW public.topic_summary AS
 SELECT t.topic_id,
    t.subject,
    b.title AS board,
    count(p.post_id) AS replies
   FROM ((public.topic t
     JOIN public.board b ON ((b.board_id = t.board_id)))
     LEFT JOIN public.post p ON ((p.topic_id = t.topic_id)))
  GROUP BY t.topic_id, t.subject, b.title;


ALTER TABLE public.topic_summary OWNER TO tester;

--
-- Name: topic_topic_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.topic_topic_id_seq
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.topic_topic_id_seq OWNER TO tester;

--
-- Name: topic_topic_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.topic_topic_id_seq OWNED BY public.topic.topic_id;


--
-- Name: user_group; Type: TABLE; Schema: public; Owner: tester
--

CREATE TABLE public.user_group (
    group_id integer NOT NULL,
    name character varying(60) NOT NULL,
    colour character(6) DEFAULT 'ffffff'::bpchar
);


ALTER TABLE public.user_group OWNER TO tester;

--
-- Name: user_group_group_id_seq; Type: SEQUENCE; Schema: public; Owner: tester
--

CREATE SEQUENCE public.user_group_group_id_seq
    AS integer
    START WITH 1
    INCREMENT BY 1
    NO MINVALUE
    NO MAXVALUE
    CACHE 1;


ALTER TABLE public.user_group_group_id_seq OWNER TO tester;

--
-- Name: user_group_group_id_seq; Type: SEQUENCE OWNED BY; Schema: public; Owner: tester
--

ALTER SEQUENCE public.user_group_group_id_seq OWNED BY public.user_group.group_id;


--
-- Name: attachment attachment_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.attachment ALTER COLUMN attachment_id SET DEFAULT nextval('public.attachment_attachment_id_seq'::regclass);


--
-- Name: ban ban_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.ban ALTER COLUMN ban_id SET DEFAULT nextval('public.ban_ban_id_seq'::regclass);


--
-- Name: board board_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.board ALTER COLUMN board_id SET DEFAULT nextval('public.board_board_id_seq'::regclass);


--
-- Name: category category_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.category ALTER COLUMN category_id SET DEFAULT nextval('public.category_category_id_seq'::regclass);


--
-- Name: poll poll_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll ALTER COLUMN poll_id SET DEFAULT nextval('public.poll_poll_id_seq'::regclass);


--
-- Name: post post_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.post ALTER COLUMN post_id SET DEFAULT nextval('public.post_post_id_seq'::regclass);


--
-- Name: private_message message_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.private_message ALTER COLUMN message_id SET DEFAULT nextval('public.private_message_message_id_seq'::regclass);


--
-- Name: topic topic_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.topic ALTER COLUMN topic_id SET DEFAULT nextval('public.topic_topic_id_seq'::regclass);


--
-- Name: user_group group_id; Type: DEFAULT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.user_group ALTER COLUMN group_id SET DEFAULT nextval('public.user_group_group_id_seq'::regclass);


--
-- Data for Name: attachment; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.attachment (attachment_id, post_id, file_name, mime_type, size_bytes, content) FROM stdin;
\.


--
-- Data for Name: ban; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.ban (ban_id, user_id, ip_address, reason, until) FROM stdin;
\.


--
-- Data for Name: board; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.board (board_id, category_id, parent_id, title, description, topics, locked) FROM stdin;
1	1	\N	Welcome		0	f
\.


--
-- Data for Name: category; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.category (category_id, title, "position") FROM stdin;
1	General	0
\.


--
-- Data for Name: forum_setting; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.forum_setting (name, value) FROM stdin;
title	Our board
posts_per_page	20
motd	It's a fine day; come in
\.


--
-- Data for Name: forum_user; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.forum_user (user_id, login, email, joined, posts, is_admin, signature) FROM stdin;
1000	anna	anna@example.org	2026-12-31 02:59:10.851917+00	0	f	\N
1001	bo	bo@example.org	2026-12-31 02:59:10.851917+00	0	f	\N
\.


--
-- Data for Name: group_member; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.group_member (group_id, user_id, since) FROM stdin;
\.


--
-- Data for Name: poll; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.poll (poll_id, topic_id, question, closes) FROM stdin;
\.


--
-- Data for Name: poll_option; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.poll_option (poll_id, option_no, label) FROM stdin;
\.


--
-- Data for Name: poll_vote; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.poll_vote (poll_id, option_no, user_id) FROM stdin;
\.


--
-- Data for Name: post; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.post (post_id, topic_id, author_id, state, body, posted, edited, search) FROM stdin;
1	1	1000	published	First line\nsecond line with a backslash \\ here	2026-12-31 02:59:10.856036	\N	'a':6 'backslash':7 'first':1 'here':8 'line':2,4 'second':3 'with':5
\.


--
-- Data for Name: private_message; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.private_message (message_id, sender_id, recipient_id, subject, body, sent, read_at) FROM stdin;
\.


--
-- Data for Name: subscription; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.subscription (user_id, topic_id, notify) FROM stdin;
\.


--
-- Data for Name: topic; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.topic (topic_id, board_id, author_id, subject, created, views, sticky) FROM stdin;
1	1	1000	Hello, tab\tand 'quote'	2026-12-31 02:59:10.855183	0	f
\.


--
-- Data for Name: user_group; Type: TABLE DATA; Schema: public; Owner: tester
--

COPY public.user_group (group_id, name, colour) FROM stdin;
\.


--
-- Name: attachment_attachment_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.attachment_attachment_id_seq', 1, false);


--
-- Name: ban_ban_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.ban_ban_id_seq', 1, false);


--
-- Name: board_board_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.board_board_id_seq', 1, true);


--
-- Name: category_category_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.category_category_id_seq', 1, true);


--
-- Name: forum_user_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.forum_user_seq', 1001, true);


--
-- Name: poll_poll_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.poll_poll_id_seq', 1, false);


--
-- Name: post_post_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.post_post_id_seq', 1, true);


--
-- Name: private_message_message_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.private_message_message_id_seq', 1, false);


--
-- Name: topic_topic_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.topic_topic_id_seq', 1, true);


--
-- Name: user_group_group_id_seq; Type: SEQUENCE SET; Schema: public; Owner: tester
--

SELECT pg_catalog.setval('public.user_group_group_id_seq', 1, false);


--
-- Name: attachment attachment_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.attachment
    ADD CONSTRAINT attachment_pkey PRIMARY KEY (attachment_id);


--
-- Name: ban ban_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.ban
    ADD CONSTRAINT ban_pkey PRIMARY KEY (ban_id);


--
-- Name: board board_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.board
    ADD CONSTRAINT board_pkey PRIMARY KEY (board_id);


--
-- Name: category category_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.category
    ADD CONSTRAINT category_pkey PRIMARY KEY (category_id);


--
-- Name: forum_setting forum_setting_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.forum_setting
    ADD CONSTRAINT forum_setting_pkey PRIMARY KEY (name);


--
-- Name: forum_user forum_user_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.forum_user
    ADD CONSTRAINT forum_user_pkey PRIMARY KEY (user_id);


--
-- Name: group_member group_member_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.group_member
    ADD CONSTRAINT group_member_pkey PRIMARY KEY (group_id, user_id);


--
-- Name: poll_option poll_option_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll_option
    ADD CONSTRAINT poll_option_pkey PRIMARY KEY (poll_id, option_no);


--
-- Name: poll poll_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll
    ADD CONSTRAINT poll_pkey PRIMARY KEY (poll_id);


--
-- Name: poll poll_topic_id_key; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll
    ADD CONSTRAINT poll_topic_id_key UNIQUE (topic_id);


--
-- Name: poll_vote poll_vote_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll_vote
    ADD CONSTRAINT poll_vote_pkey PRIMARY KEY (poll_id, user_id);


--
-- Name: post post_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.post
    ADD CONSTRAINT post_pkey PRIMARY KEY (post_id);


--
-- Name: private_message private_message_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.private_message
    ADD CONSTRAINT private_message_pkey PRIMARY KEY (message_id);


--
-- Name: subscription subscription_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.subscription
    ADD CONSTRAINT subscription_pkey PRIMARY KEY (user_id, topic_id);


--
-- Name: topic topic_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.topic
    ADD CONSTRAINT topic_pkey PRIMARY KEY (topic_id);


--
-- Name: user_group user_group_name_key; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.user_group
    ADD CONSTRAINT user_group_name_key UNIQUE (name);


--
-- Name: user_group user_group_pkey; Type: CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.user_group
    ADD CONSTRAINT user_group_pkey PRIMARY KEY (group_id);


--
-- Name: board_category; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX board_category ON public.board USING btree (category_id, title);


--
-- Name: forum_user_login; Type: INDEX; Schema: public; Owner: tester
--

CREATE UNIQUE INDEX forum_user_login ON public.forum_user USING btree (lower((login)::text));


--
-- Name: post_search; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX post_search ON public.post USING gin (search);


--
-- Name: post_topic; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX post_topic ON public.post USING btree (topic_id, posted);


--
-- Name: private_message_unread; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX private_message_unread ON public.private_message USING btree (recipient_id) WHERE (read_at IS NULL);


--
-- Name: topic_board_created; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX topic_board_created ON public.topic USING btree (board_id, created DESC);


--
-- Name: topic_sticky; Type: INDEX; Schema: public; Owner: tester
--

CREATE INDEX topic_sticky ON public.topic USING btree (board_id) WHERE sticky;


--
-- Name: post post_search_trigger; Type: TRIGGER; Schema: public; Owner: tester
--

CREATE TRIGGER post_search_trigger BEFORE INSERT OR UPDATE ON public.post FOR EACH ROW EXECUTE FUNCTION public.post_search_update();


--
-- Name: attachment attachment_post_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.attachment
    ADD CONSTRAINT attachment_post_id_fkey FOREIGN KEY (post_id) REFERENCES public.post(post_id) ON DELETE CASCADE;


--
-- Name: ban ban_user_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.ban
    ADD CONSTRAINT ban_user_id_fkey FOREIGN KEY (user_id) REFERENCES public.forum_user(user_id) ON DELETE CASCADE;


--
-- Name: board board_category_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.board
    ADD CONSTRAINT board_category_id_fkey FOREIGN KEY (category_id) REFERENCES public.category(category_id) ON DELETE RESTRICT;


--
-- Name: board board_parent_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.board
    ADD CONSTRAINT board_parent_id_fkey FOREIGN KEY (parent_id) REFERENCES public.board(board_id) ON DELETE SET NULL;


--
-- Name: group_member group_member_group_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.group_member
    ADD CONSTRAINT group_member_group_id_fkey FOREIGN KEY (group_id) REFERENCES public.user_group(group_id) ON DELETE CASCADE;


--
-- Name: group_member group_member_user_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.group_member
    ADD CONSTRAINT group_member_user_id_fkey FOREIGN KEY (user_id) REFERENCES public.forum_user(user_id) ON DELETE CASCADE;


--
-- Name: poll_option poll_option_poll_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll_option
    ADD CONSTRAINT poll_option_poll_id_fkey FOREIGN KEY (poll_id) REFERENCES public.poll(poll_id) ON DELETE CASCADE;


--
-- Name: poll poll_topic_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll
    ADD CONSTRAINT poll_topic_id_fkey FOREIGN KEY (topic_id) REFERENCES public.topic(topic_id) ON DELETE CASCADE;


--
-- Name: poll_vote poll_vote_poll_id_option_no_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll_vote
    ADD CONSTRAINT poll_vote_poll_id_option_no_fkey FOREIGN KEY (poll_id, option_no) REFERENCES public.poll_option(poll_id, option_no) ON DELETE CASCADE;


--
-- Name: poll_vote poll_vote_user_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.poll_vote
    ADD CONSTRAINT poll_vote_user_id_fkey FOREIGN KEY (user_id) REFERENCES public.forum_user(user_id) ON DELETE CASCADE;


--
-- Name: post post_author_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.post
    ADD CONSTRAINT post_author_id_fkey FOREIGN KEY (author_id) REFERENCES public.forum_user(user_id) ON DELETE SET NULL;


--
-- Name: post post_topic_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.post
    ADD CONSTRAINT post_topic_id_fkey FOREIGN KEY (topic_id) REFERENCES public.topic(topic_id) ON DELETE CASCADE;


--
-- Name: private_message private_message_recipient_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.private_message
    ADD CONSTRAINT private_message_recipient_id_fkey FOREIGN KEY (recipient_id) REFERENCES public.forum_user(user_id) ON DELETE CASCADE;


--
-- Name: private_message private_message_sender_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.private_message
    ADD CONSTRAINT private_message_sender_id_fkey FOREIGN KEY (sender_id) REFERENCES public.forum_user(user_id) ON DELETE SET NULL;


--
-- Name: subscription subscription_topic_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.subscription
    ADD CONSTRAINT subscription_topic_id_fkey FOREIGN KEY (topic_id) REFERENCES public.topic(topic_id) ON DELETE CASCADE;


--
-- Name: subscription subscription_user_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.subscription
    ADD CONSTRAINT subscription_user_id_fkey FOREIGN KEY (user_id) REFERENCES public.forum_user(user_id) ON DELETE CASCADE;


--
-- Name: topic topic_author_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.topic
    ADD CONSTRAINT topic_author_id_fkey FOREIGN KEY (author_id) REFERENCES public.forum_user(user_id) ON DELETE SET NULL;


--
-- Name: topic topic_board_id_fkey; Type: FK CONSTRAINT; Schema: public; Owner: tester
--

ALTER TABLE ONLY public.topic
    ADD CONSTRAINT topic_board_id_fkey FOREIGN KEY (board_id) REFERENCES public.board(board_id) ON DELETE CASCADE;


--
-- PostgreSQL database dump complete
--

\unrestrict eLLthwSpJC7aqJHltq9FO142edaYV10ZFMoL9HxscY8fgC42YMgnXAkPkTybEJA

