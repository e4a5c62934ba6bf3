1	sertxd
