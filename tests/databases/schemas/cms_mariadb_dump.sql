/*M!999999\- enable the sandbox mode */ 
-- MariaDB dump 10.19  Distrib 10.11.19-MariaDB, for debian-linux-gnu (x86_64)
--
-- Host: 127.0.0.1    Database: test
-- ------------------------------------------------------
-- Server version	10.11.19-MariaDB-0+deb12u1

/*!40101 SET @OLD_CHARACTER_SET_CLIENT=@@CHARACTER_SET_CLIENT */;
/*!40101 SET @OLD_CHARACTER_SET_RESULTS=@@CHARACTER_SET_RESULTS */;
/*!40101 SET @OLD_COLLATION_CONNECTION=@@COLLATION_CONNECTION */;
/*!40101 SET NAMES utf8mb4 */;
/*!40103 SET @OLD_TIME_ZONE=@@TIME_ZONE */;
/*!40103 SET TIME_ZONE='+00:00' */;
/*!40014 SET @OLD_UNIQUE_CHECKS=@@UNIQUE_CHECKS, UNIQUE_CHECKS=0 */;
/*!40014 SET @OLD_FOREIGN_KEY_CHECKS=@@FOREIGN_KEY_CHECKS, FOREIGN_KEY_CHECKS=0 */;
/*!40101 SET @OLD_SQL_MODE=@@SQL_MODE, SQL_MODE='NO_AUTO_VALUE_ON_ZERO' */;
/*!40111 SET @OLD_SQL_NOTES=@@SQL_NOTES, SQL_NOTES=0 */;

--
-- Table structure for table `cms_comment`
--

DROP TABLE IF EXISTS `cms_comment`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_comment` (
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
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_comment`
--

LOCK TABLES `cms_comment` WRITE;
/*!40000 ALTER TABLE `cms_comment` DISABLE KEYS */;
INSERT INTO `cms_comment` VALUES
(1,1,'Bo','',NULL,'2026-12-31 03:41:14','Nice \\ one','1',0,0);
/*!40000 ALTER TABLE `cms_comment` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_link`
--

DROP TABLE IF EXISTS `cms_link`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_link` (
  `link_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `url` varchar(255) NOT NULL DEFAULT '',
  `name` varchar(255) NOT NULL DEFAULT '',
  `visible` char(1) NOT NULL DEFAULT 'Y',
  `rating` int(11) NOT NULL DEFAULT 0,
  `updated` datetime NOT NULL DEFAULT '2000-01-01 00:00:00',
  PRIMARY KEY (`link_id`)
) ENGINE=MyISAM DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_link`
--

LOCK TABLES `cms_link` WRITE;
/*!40000 ALTER TABLE `cms_link` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_link` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_media`
--

DROP TABLE IF EXISTS `cms_media`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_media` (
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
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_media`
--

LOCK TABLES `cms_media` WRITE;
/*!40000 ALTER TABLE `cms_media` DISABLE KEYS */;
INSERT INTO `cms_media` VALUES
(1,1,'/a.png',00640,NULL,0,NULL,NULL,'',NULL);
/*!40000 ALTER TABLE `cms_media` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_menu`
--

DROP TABLE IF EXISTS `cms_menu`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_menu` (
  `id` int(10) unsigned NOT NULL AUTO_INCREMENT,
  `location` varchar(40) NOT NULL,
  `name` varchar(100) NOT NULL,
  PRIMARY KEY (`id`),
  UNIQUE KEY `location` (`location`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_menu`
--

LOCK TABLES `cms_menu` WRITE;
/*!40000 ALTER TABLE `cms_menu` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_menu` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_menu_item`
--

DROP TABLE IF EXISTS `cms_menu_item`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_menu_item` (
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
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_menu_item`
--

LOCK TABLES `cms_menu_item` WRITE;
/*!40000 ALTER TABLE `cms_menu_item` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_menu_item` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_option`
--

DROP TABLE IF EXISTS `cms_option`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_option` (
  `option_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `option_name` varchar(191) NOT NULL DEFAULT '',
  `option_value` longtext NOT NULL,
  `autoload` varchar(20) NOT NULL DEFAULT 'yes',
  PRIMARY KEY (`option_id`),
  UNIQUE KEY `option_name` (`option_name`),
  KEY `autoload` (`autoload`)
) ENGINE=InnoDB AUTO_INCREMENT=3 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_option`
--

LOCK TABLES `cms_option` WRITE;
/*!40000 ALTER TABLE `cms_option` DISABLE KEYS */;
INSERT INTO `cms_option` VALUES
(1,'siteurl','http://localhost','yes'),
(2,'blogname','A site','yes');
/*!40000 ALTER TABLE `cms_option` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_post`
--

DROP TABLE IF EXISTS `cms_post`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_post` (
  `id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `author` bigint(20) unsigned NOT NULL DEFAULT 0,
  `published` datetime DEFAULT NULL,
  `content` longtext NOT NULL,
  `title` text NOT NULL,
  `excerpt` mediumtext DEFAULT NULL,
  `status` varchar(20) NOT NULL DEFAULT 'publish',
  `kind` enum('post','page','attachment','revision') NOT NULL DEFAULT 'post',
  `slug` varchar(200) NOT NULL DEFAULT '',
  `parent` bigint(20) unsigned NOT NULL DEFAULT 0,
  `menu_order` int(11) NOT NULL DEFAULT 0,
  `comment_count` bigint(20) NOT NULL DEFAULT 0,
  `modified` timestamp NULL DEFAULT NULL ON UPDATE current_timestamp(),
  `settings` longtext CHARACTER SET utf8mb4 COLLATE utf8mb4_bin DEFAULT NULL CHECK (json_valid(`settings`)),
  `word_count` int(10) unsigned GENERATED ALWAYS AS (char_length(`content`) DIV 6) STORED,
  PRIMARY KEY (`id`),
  KEY `slug` (`slug`(191)),
  KEY `kind_status_date` (`kind`,`status`,`published`,`id`),
  KEY `parent` (`parent`),
  KEY `author` (`author`)
) ENGINE=InnoDB AUTO_INCREMENT=2 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci ROW_FORMAT=DYNAMIC;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_post`
--

LOCK TABLES `cms_post` WRITE;
/*!40000 ALTER TABLE `cms_post` DISABLE KEYS */;
INSERT INTO `cms_post` VALUES
(1,100,NULL,'Hello; it\'s the first post','Hello',NULL,'publish','post','',0,0,0,NULL,'{\"a\": 1}',4);
/*!40000 ALTER TABLE `cms_post` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_post_meta`
--

DROP TABLE IF EXISTS `cms_post_meta`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_post_meta` (
  `meta_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `post_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `meta_key` varchar(255) DEFAULT NULL,
  `meta_value` longtext DEFAULT NULL,
  PRIMARY KEY (`meta_id`),
  KEY `post_id` (`post_id`),
  KEY `meta_key` (`meta_key`(191))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_post_meta`
--

LOCK TABLES `cms_post_meta` WRITE;
/*!40000 ALTER TABLE `cms_post_meta` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_post_meta` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Temporary table structure for view `cms_published`
--

DROP TABLE IF EXISTS `cms_published`;
/*!50001 DROP VIEW IF EXISTS `cms_published`*/;
SET @saved_cs_client     = @@character_set_client;
SET character_set_client = utf8mb4;
/*!50001 CREATE VIEW `cms_published` AS SELECT
 NULL AS `id`,
 NULL AS `title`,
 NULL AS `author_name` */;
SET character_set_client = @saved_cs_client;

--
-- Table structure for table `cms_redirect`
--

DROP TABLE IF EXISTS `cms_redirect`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_redirect` (
  `source` varchar(255) NOT NULL,
  `target` varchar(255) NOT NULL,
  `code` smallint(6) NOT NULL DEFAULT 301,
  `hits` int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (`source`(191)),
  CONSTRAINT `code_range` CHECK (`code` between 300 and 399)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_redirect`
--

LOCK TABLES `cms_redirect` WRITE;
/*!40000 ALTER TABLE `cms_redirect` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_redirect` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_session`
--

DROP TABLE IF EXISTS `cms_session`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_session` (
  `token` char(64) CHARACTER SET ascii COLLATE ascii_bin NOT NULL,
  `user_id` bigint(20) unsigned NOT NULL,
  `expires` int(10) unsigned NOT NULL,
  `data` blob DEFAULT NULL,
  PRIMARY KEY (`token`),
  KEY `expires` (`expires`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_session`
--

LOCK TABLES `cms_session` WRITE;
/*!40000 ALTER TABLE `cms_session` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_session` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_taxonomy`
--

DROP TABLE IF EXISTS `cms_taxonomy`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_taxonomy` (
  `taxonomy_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `term_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `taxonomy` varchar(32) NOT NULL DEFAULT '',
  `description` longtext NOT NULL,
  `count` bigint(20) NOT NULL DEFAULT 0,
  PRIMARY KEY (`taxonomy_id`),
  UNIQUE KEY `term_id_taxonomy` (`term_id`,`taxonomy`),
  CONSTRAINT `fk_taxonomy_term` FOREIGN KEY (`term_id`) REFERENCES `cms_term` (`term_id`) ON DELETE CASCADE
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_taxonomy`
--

LOCK TABLES `cms_taxonomy` WRITE;
/*!40000 ALTER TABLE `cms_taxonomy` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_taxonomy` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_term`
--

DROP TABLE IF EXISTS `cms_term`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_term` (
  `term_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `name` varchar(200) NOT NULL DEFAULT '',
  `slug` varchar(200) NOT NULL DEFAULT '',
  `term_group` bigint(10) NOT NULL DEFAULT 0,
  PRIMARY KEY (`term_id`),
  UNIQUE KEY `slug` (`slug`(191))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_term`
--

LOCK TABLES `cms_term` WRITE;
/*!40000 ALTER TABLE `cms_term` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_term` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_term_relationship`
--

DROP TABLE IF EXISTS `cms_term_relationship`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_term_relationship` (
  `object_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `taxonomy_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `term_order` int(11) NOT NULL DEFAULT 0,
  PRIMARY KEY (`object_id`,`taxonomy_id`),
  KEY `taxonomy_id` (`taxonomy_id`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_term_relationship`
--

LOCK TABLES `cms_term_relationship` WRITE;
/*!40000 ALTER TABLE `cms_term_relationship` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_term_relationship` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_user`
--

DROP TABLE IF EXISTS `cms_user`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_user` (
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
) ENGINE=InnoDB AUTO_INCREMENT=101 DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_user`
--

LOCK TABLES `cms_user` WRITE;
/*!40000 ALTER TABLE `cms_user` DISABLE KEYS */;
INSERT INTO `cms_user` VALUES
(100,'admin','','Admin','2000-01-01 00:00:00',0,NULL);
/*!40000 ALTER TABLE `cms_user` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Table structure for table `cms_user_meta`
--

DROP TABLE IF EXISTS `cms_user_meta`;
/*!40101 SET @saved_cs_client     = @@character_set_client */;
/*!40101 SET character_set_client = utf8mb4 */;
CREATE TABLE `cms_user_meta` (
  `meta_id` bigint(20) unsigned NOT NULL AUTO_INCREMENT,
  `user_id` bigint(20) unsigned NOT NULL DEFAULT 0,
  `meta_key` varchar(255) DEFAULT NULL,
  `meta_value` longtext DEFAULT NULL,
  PRIMARY KEY (`meta_id`),
  KEY `user_id` (`user_id`),
  KEY `meta_key` (`meta_key`(191))
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci;
/*!40101 SET character_set_client = @saved_cs_client */;

--
-- Dumping data for table `cms_user_meta`
--

LOCK TABLES `cms_user_meta` WRITE;
/*!40000 ALTER TABLE `cms_user_meta` DISABLE KEYS */;
/*!40000 ALTER TABLE `cms_user_meta` ENABLE KEYS */;
UNLOCK TABLES;

--
-- Final view structure for view `cms_published`
--

/*!50001 DROP VIEW IF EXISTS `cms_published`*/;
/*!50001 SET @saved_cs_client          = @@character_set_client */;
/*!50001 SET @saved_cs_results         = @@character_set_results */;
/*!50001 SET @saved_col_connection     = @@collation_connection */;
/*!50001 SET character_set_client      = utf8mb4 */;
/*!50001 SET character_set_results     = utf8mb4 */;
/*!50001 SET collation_connection      = utf8mb4_general_ci */;
/*!50001 CREATE ALGORITHM=UNDEFINED */
/*!50013 DEFINER=`tester`@`127.0.0.1` SQL SECURITY INVOKER */
/*!50001 VIEW `cms_published` AS select `p`.`id` AS `id`,`p`.`title` AS `title`,`u`.`display_name` AS `author_name` from (`cms_post` `p` join `cms_user` `u` on(`u`.`id` = `p`.`author`)) where `p`.`status` = 'publish' */;
/*!50001 SET character_set_client      = @saved_cs_client */;
/*!50001 SET character_set_results     = @saved_cs_results */;
/*!50001 SET collation_connection      = @saved_col_connection */;
/*!40103 SET TIME_ZONE=@OLD_TIME_ZONE */;

/*!40101 SET SQL_MODE=@OLD_SQL_MODE */;
/*!40014 SET FOREIGN_KEY_CHECKS=@OLD_FOREIGN_KEY_CHECKS */;
/*!40014 SET UNIQUE_CHECKS=@OLD_UNIQUE_CHECKS */;
/*!40101 SET CHARACTER_SET_CLIENT=@OLD_CHARACTER_SET_CLIENT */;
/*!40101 SET CHARACTER_SET_RESULTS=@OLD_CHARACTER_SET_RESULTS */;
/*!40101 SET COLLATION_CONNECTION=@OLD_COLLATION_CONNECTION */;
/*!40111 SET SQL_NOTES=@OLD_SQL_NOTES */;

-- Dump completed on 2026-12-31  3:41:14
