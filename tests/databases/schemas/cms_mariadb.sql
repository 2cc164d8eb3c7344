-- CMS: pages, posts, media and menus of a publishing site, as its installer creates them.
/*!40101 SET NAMES utf8mb4 */;

CREATE TABLE IF NOT EXISTS `cms_user` (
  `id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `login` varchar(60) NOT NULL DEFAULT '',
  `pass` varchar(255) NOT NULL DEFAULT '',
  `display_name` varchar(250) NOT NULL DEFAULT '',
  `registered` datetime NOT NULL DEFAULT '2000-01-01 00:00:00',
  `status` int(11) NOT NULL DEFAULT 0,
  `uuid` binary(16) DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `login_key` (`login`),
  KEY `name_prefix` (`display_name`(32))
) ENGINE=InnoDB AUTO_INCREMENT=100 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;

CREATE TABLE IF NOT EXISTS `cms_user_meta` (
  `meta_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `user_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `meta_key` varchar(255) DEFAULT NULL,
  `meta_value` longtext,
  PRIMARY KEY (`meta_id`),
  KEY `user_id` (`user_id`),
  KEY `meta_key` (`meta_key`(191))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_post` (
  `id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `author` bigint(20) unsigned NOT NULL DEFAULT 0,
  `published` datetime DEFAULT NULL,
  `content` longtext NOT NULL,
  `title` text NOT NULL,
  `excerpt` mediumtext,
  `status` varchar(20) NOT NULL DEFAULT 'publish',
  `kind` enum('post','page','attachment','revision') NOT NULL DEFAULT 'post',
  `slug` varchar(200) NOT NULL DEFAULT '',
  `parent` bigint(20) unsigned NOT NULL DEFAULT 0,
  `menu_order` int(11) NOT NULL DEFAULT 0,
  `comment_count` bigint(20) NOT NULL DEFAULT 0,
  `modified` timestamp NULL DEFAULT NULL ON UPDATE CURRENT_TIMESTAMP,
  `settings` longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL CHECK (json_valid(`settings`)),
  `word_count` int(10) unsigned GENERATED ALWAYS AS (char_length(`content`) DIV 6) STORED,
  PRIMARY KEY (`id`),
  KEY `slug` (`slug`(191)),
  KEY `kind_status_date` (`kind`,`status`,`published`,`id`),
  KEY `parent` (`parent`),
  KEY `author` (`author`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 ROW_FORMAT=DYNAMIC;

CREATE TABLE IF NOT EXISTS `cms_post_meta` (
  `meta_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `post_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `meta_key` varchar(255) DEFAULT NULL,
  `meta_value` longtext,
  PRIMARY KEY (`meta_id`),
  KEY `post_id` (`post_id`),
  KEY `meta_key` (`meta_key`(191))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_comment` (
  `id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `post_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `author_name` tinytext NOT NULL,
  `author_email` varchar(100) NOT NULL DEFAULT '',
  `author_ip` varbinary(16) DEFAULT NULL,
  `posted` datetime NOT NULL DEFAULT current_timestamp(),
  `content` text NOT NULL,
  `approved` varchar(20) NOT NULL DEFAULT '1',
  `karma` int(11) NOT NULL DEFAULT 0,
  `parent` bigint(20) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `post_approved` (`post_id`,`approved`),
  KEY `posted_desc` (`posted` DESC)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_term` (
  `term_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `name` varchar(200) NOT NULL DEFAULT '',
  `slug` varchar(200) NOT NULL DEFAULT '',
  `term_group` bigint(10) NOT NULL DEFAULT 0,
  PRIMARY KEY (`term_id`),
  UNIQUE KEY `slug` (`slug`(191))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_taxonomy` (
  `taxonomy_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `term_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `taxonomy` varchar(32) NOT NULL DEFAULT '',
  `description` longtext NOT NULL,
  `count` bigint(20) NOT NULL DEFAULT 0,
  PRIMARY KEY (`taxonomy_id`),
  UNIQUE KEY `term_id_taxonomy` (`term_id`,`taxonomy`),
  CONSTRAINT `fk_taxonomy_term` FOREIGN KEY (`term_id`) REFERENCES `cms_term` (`term_id`) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_term_relationship` (
  `object_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `taxonomy_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `term_order` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`object_id`,`taxonomy_id`),
  KEY `taxonomy_id` (`taxonomy_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_option` (
  `option_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `option_name` varchar(191) NOT NULL DEFAULT '',
  `option_value` longtext NOT NULL,
  `autoload` varchar(20) NOT NULL DEFAULT 'yes',
  PRIMARY KEY (`option_id`),
  UNIQUE KEY `option_name` (`option_name`),
  KEY `autoload` (`autoload`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_link` (
  `link_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `url` varchar(255) NOT NULL DEFAULT '',
  `name` varchar(255) NOT NULL DEFAULT '',
  `visible` char(1) NOT NULL DEFAULT 'Y',
  `rating` int(11) NOT NULL DEFAULT 0,
  `updated` datetime NOT NULL DEFAULT '2000-01-01 00:00:00',
  PRIMARY KEY (`link_id`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_media` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `post_id` bigint(20) unsigned DEFAULT NULL,
  `path` varchar(500) NOT NULL,
  `width` smallint(5) unsigned zerofill DEFAULT NULL,
  `height` smallint(5) unsigned DEFAULT NULL,
  `bytes` int(10) unsigned NOT NULL DEFAULT 0,
  `ratio` double(8,4) DEFAULT NULL,
  `focal` float DEFAULT NULL,
  `is_public` bit(1) NOT NULL DEFAULT b'1',
  `year_taken` year(4) DEFAULT NULL,
  PRIMARY KEY (`id`),
  KEY `fk_media_post` (`post_id`),
  CONSTRAINT `fk_media_post` FOREIGN KEY (`post_id`) REFERENCES `cms_post` (`id`) ON DELETE SET NULL ON UPDATE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_menu` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `location` varchar(40) NOT NULL,
  `name` varchar(100) NOT NULL,
  PRIMARY KEY (`id`),
  UNIQUE KEY `location` (`location`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_menu_item` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `menu_id` int(10) unsigned NOT NULL,
  `parent_id` int(10) unsigned DEFAULT NULL,
  `post_id` bigint(20) unsigned DEFAULT NULL,
  `label` varchar(100) NOT NULL,
  `position` smallint(6) NOT NULL DEFAULT 0,
  PRIMARY KEY (`id`),
  KEY `menu_position` (`menu_id`,`position`),
  KEY `fk_item_parent` (`parent_id`),
  KEY `fk_item_post` (`post_id`),
  CONSTRAINT `fk_item_menu` FOREIGN KEY (`menu_id`) REFERENCES `cms_menu` (`id`) ON DELETE CASCADE,
  CONSTRAINT `fk_item_parent` FOREIGN KEY (`parent_id`) REFERENCES `cms_menu_item` (`id`) ON DELETE CASCADE,
  CONSTRAINT `fk_item_post` FOREIGN KEY (`post_id`) REFERENCES `cms_post` (`id`) ON DELETE SET NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_session` (
  `token` char(64) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  `user_id` bigint(20) unsigned NOT NULL,
  `expires` int(10) unsigned NOT NULL,
  `data` blob,
  PRIMARY KEY (`token`),
  KEY `expires` (`expires`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE TABLE IF NOT EXISTS `cms_redirect` (
  `source` varchar(255) NOT NULL,
  `target` varchar(255) NOT NULL,
  `code` smallint(6) NOT NULL DEFAULT 301,
  `hits` int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (`source`(191)),
  CONSTRAINT `code_range` CHECK (`code` between 300 and 399)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4;

CREATE ALGORITHM=UNDEFINED SQL SECURITY INVOKER VIEW `cms_published` AS
  SELECT `p`.`id` AS `id`, `p`.`title` AS `title`, `u`.`display_name` AS `author_name`
  FROM `cms_post` `p` JOIN `cms_user` `u` ON `u`.`id` = `p`.`author`
  WHERE `p`.`status` = 'publish';

INSERT INTO `cms_option` (`option_name`, `option_value`) VALUES ('siteurl', 'http://localhost'), ('blogname', 'A site');
